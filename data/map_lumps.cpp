/*
 * Builds the file names of per-map lumps and fetches a map's name from its record, keeping no
 * state between calls.
 */
#include "data/map_lumps.h"

#include <vector>

#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/records.h"

std::string map_lump_name(int map, const std::string& letter) {
  if (map < 0) {
    // Two digits of a negative number would name another map's lump.
    debug("map_lump_name: bad map " + std::to_string(map));
    return "";
  }
  if (map < 100) {
    // Map 5 gives "05"; map 42 gives "042", of which the last two digits stay.
    std::string digits = "0" + std::to_string(map);
    return game_prefix + "." + letter + digits.substr(digits.size() - 2);
  }
  return working_folder + "/" + std::to_string(map) + "." + letter;
}

std::string get_map_name(int map) {
  std::vector<int> rec(MAP_NAME_RECORD_WORDS, 0);
  loadrecord_file(rec, game_prefix + ".mn", MAP_NAME_RECORD_WORDS, map, true);
  int len = rec[0] & 0xFF;
  // The length byte can claim up to 255, more than the record holds.
  if (len > MAP_NAME_MAX_CHARS) len = MAP_NAME_MAX_CHARS;
  std::string name;
  for (int i = 1; i <= len; ++i) name.push_back(static_cast<char>(int_array_byte(rec, i)));
  return name;
}
