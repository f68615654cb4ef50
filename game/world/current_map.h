// The current-map record: which map is in play, its doors, the last battle,
// the random-battle counter and the zone rates.
#pragma once

#include <string>

#include "data/doors.h"

struct MouseInfo;

constexpr int ZONE_RATE_COUNT = 255;   // formation sets 0..254

struct CurrentMap {
  int map = 0;            // the current map; set to the destination before enter_map
  int previous_map = -1;  // the map whose state is loaded, -1 none
  int reentry = 0;        // -1: enter without leaving the vehicle state behind
  int name_countdown = 0; // ticks the map name is still shown
  std::string name;
  Door map_doors[DOOR_COUNT];
  DoorLink map_door_links[DOOR_LINK_COUNT];
  int last_battle_result = 0;
  int prebattle_song = -1;
  int battle_counter = 0;  // steps left before a random battle
  int zone_rate_table[ZONE_RATE_COUNT] = {};     // word 0 of formation set n
};

extern CurrentMap current_map;
// Scripts switched the mouse on: a new click counts as a key for the on-key trigger.
extern int mouse_enabled;
// The mouse as last read, by the tick or a mouse command.
extern MouseInfo game_mouse;
// Leaving a package, tests: no current or previous map (the battle-zone file closed), the mouse off and unread.
void current_map_reset();

// At each title: sets the record to its start values (the start map, no map
// loaded, no re-entry, no name).
void init_current_map_record(CurrentMap& record);
// At each title: the record's start values, no battle yet, a fresh random-battle
// counter (40 to 159) and the mouse off for scripts.
void init_current_map();
// When a package opens: the step cost of each battle zone from the ".efs" lump
// (0 for sets the lump lacks).
void load_zone_rates();
