// Stand-in until remembered map states are built: nothing is remembered, so
// every part of a map falls back to the package unless told not to.
#include "game/map_states.h"

#include "game/map_properties.h"

void save_map_tmp(int, const std::string&) {}
void save_npcl_tmp(int, const std::string&) {}
void save_npcd_tmp(int, const std::string&) {}
void save_tiles_tmp(int, const std::string&) {}
void save_pass_tmp(int, const std::string&) {}
void load_map_tmp(int n, const std::string&, bool no_fallback) {
  if (!no_fallback) load_map_properties(n);
}
void load_npcl_tmp(int n, const std::string&, bool no_fallback) {
  if (!no_fallback) load_map_npc_locations(n);
}
void load_npcd_tmp(int n, const std::string&, bool no_fallback) {
  if (!no_fallback) load_map_npc_definitions(n);
}
void load_tiles_tmp(int n, const std::string&, bool no_fallback) {
  if (!no_fallback) load_map_tiles(n);
}
void load_pass_tmp(int n, const std::string&, bool no_fallback) {
  if (!no_fallback) load_map_passability(n);
}
