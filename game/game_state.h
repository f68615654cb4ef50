// The global, fixed-bound game state that main allocates once at start-up and
// every subsystem reads and writes directly.
#pragma once

#include <string>

struct Frame;
struct Pal16;

constexpr int PARTY_SLOTS = 41;  // party slots 0..40; 0..3 are the active party

extern int hero_stats[PARTY_SLOTS][2][17];
extern int party_slots[PARTY_SLOTS];
extern int battle_menus[PARTY_SLOTS][6];
extern int spell_lists[PARTY_SLOTS][4][24];
extern int level_mp[PARTY_SLOTS][8];
extern int hero_exp[PARTY_SLOTS][2];
extern std::string hero_names[PARTY_SLOTS];
extern int hero_tags[60][4];
extern int item_tags[32001][4];
extern int hero_bits[PARTY_SLOTS][5];
extern int hero_equipment[PARTY_SLOTS][5];
extern int caterpillar_x[16], caterpillar_y[16], caterpillar_z[16], caterpillar_dir[16];
extern int hero_xgo[4], hero_ygo[4], hero_speed[4], hero_walk_frame[4];
extern int hero_locks[4];

// The walkabout picture of each active hero with its palette.
struct WalkaboutImage {
  Frame* sprite = nullptr;
  Pal16* pal = nullptr;
};
extern WalkaboutImage hero_walkabouts[4];

// The legacy sound-slot table of the sound commands.
extern int legacy_sound_slots[8];

extern int quit_flag;
extern int reset_flag;
extern int dead_flag;
extern int harm_flash_pending;
extern int walk_through_walls;
extern std::string debug_speed_text;
extern std::string menus_file;
extern std::string menuitem_file;
extern int fade_in_pending;

// main's own state for its loops and subroutines.
extern int font_data[1025];
extern int hero_moved[4];
extern int chosen_slot;
extern bool step_check_pending;
extern int tag_debugger_on;
extern int npc_debug_on;

// Zero-fills every game-state array and empties the strings; main calls it once
// at start-up, tests call it to start from a known state.
void game_state_allocate();
