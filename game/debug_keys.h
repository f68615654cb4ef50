// The debug keys of play (F-keys and Ctrl combinations).
#pragma once

#include <string>

extern std::string debug_speed_text;  // shown at the bottom left while not empty
extern int tag_debugger_on;           // > 0 shows the tag debugger
extern int npc_debug_on;              // shows the NPC debug overlay

// Start-up, leaving a package, tests: every debug display and cheat off.
void debug_keys_reset();

constexpr int QUICK_SAVE_SLOT = 32;  // the saved-game slot of F2 and F3

// Once per tick unless the package turns them off (gen 101 bit 8).
void debug_keys();
// The camera pans one step's worth in direction gen[46].
void set_camera_pan_step();
// -1 when the slot of the saved-game file holds a saved game (its version word is 3), else 0.
int save_slot_holds_game(int slot);
