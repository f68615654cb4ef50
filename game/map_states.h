// Remembered map states: a map's properties, NPCs, tiles and pass map kept in
// the temporary folder so the map keeps its changes for the rest of the game.
#pragma once

#include <string>

// Writers of one part of map n under a prefix ("map" or "state").
void save_map_tmp(int n, const std::string& prefix);
void save_npcl_tmp(int n, const std::string& prefix);
void save_npcd_tmp(int n, const std::string& prefix);
void save_tiles_tmp(int n, const std::string& prefix);
void save_pass_tmp(int n, const std::string& prefix);
// Readers of one part; a missing or unfitting file loads the part from the
// package unless no_fallback is set, when the part is left as it is.
void load_map_tmp(int n, const std::string& prefix, bool no_fallback);
void load_npcl_tmp(int n, const std::string& prefix, bool no_fallback);
void load_npcd_tmp(int n, const std::string& prefix, bool no_fallback);
void load_tiles_tmp(int n, const std::string& prefix, bool no_fallback);
void load_pass_tmp(int n, const std::string& prefix, bool no_fallback);
