// Per-map lump names and the map names of the ".mn" lump.
#pragma once

#include <string>

constexpr int MAP_NAME_RECORD_WORDS = 40;  // ".mn" records are 80 bytes
constexpr int MAP_NAME_MAX_CHARS = 39;

// The file of a per-map lump ("t", "p", "e", "n", "l", "d"): game_prefix + ".t05" below
// map 100, working folder + "/123.t" from 100 on; empty (logged) for a negative map.
std::string map_lump_name(int map, const std::string& letter);
// The name of a map from its ".mn" record (at most 39 characters); empty when it has none.
std::string get_map_name(int map);
