/*
 * Keeps the record of the map in play and the mouse state, and sets them back at two depths. The
 * full reset wipes everything, zone rates included, so load_zone_rates has to run again after it.
 * The title's init touches only the fields it names, so doors and zone rates survive from one game
 * to the next.
 */
#include "game/world/current_map.h"

#include <algorithm>

#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/records.h"
#include "data/tilemap.h"
#include "data/util.h"
#include "gfx/input.h"

CurrentMap current_map;

int mouse_enabled = 0;
MouseInfo game_mouse;

void current_map_reset() {
  foemap_close();
  current_map = CurrentMap{};
  mouse_enabled = 0;
  game_mouse = MouseInfo{};
}

void init_current_map_record(CurrentMap& record) {
  record.map = gen[GEN_START_MAP];
  record.previous_map = -1;
  record.reentry = 0;
  record.name_countdown = 0;
  record.name.clear();
}

void init_current_map() {
  init_current_map_record(current_map);
  current_map.last_battle_result = 0;
  current_map.prebattle_song = -1;
  current_map.battle_counter = randomnear(100, 60);
  mouse_enabled = 0;
}

void load_zone_rates() {
  std::fill(std::begin(current_map.zone_rate_table), std::end(current_map.zone_rate_table), 0);
  std::string efs = game_lump(".efs");
  // A missing lump, or sets it lacks, read as zeros: such zones cost nothing.
  record_buffer_setup(record_buffer, 50, -1);
  for (int n = 0; n < ZONE_RATE_COUNT; ++n) {
    // Cleared before each read, so the previous set's word cannot carry over if the load leaves
    // the buffer untouched.
    record_buffer[0] = 0;
    record_buffer_load(efs, n, -1);
    current_map.zone_rate_table[n] = record_buffer[0];
  }
}
