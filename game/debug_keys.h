// The debug keys of play (F-keys and Ctrl combinations).
#pragma once

#include <string>

// The tick speed the debug keys set is shown in shown_value_text (game/world/shown_value.h).
extern int tag_debugger_on;           // > 0 shows the tag debugger
extern int npc_debug_on;              // shows the NPC debug overlay

// Start-up, leaving a package, tests: every debug display and cheat off.
void debug_keys_reset();

constexpr int QUICK_SAVE_SLOT = 32;  // the saved-game slot of F2 and F3

// Once per tick unless the package turns them off (gen 101 bit 8).
void debug_keys();
// The camera pans one step's worth in direction gen[46].
void set_camera_pan_step();
