// The debug keys of play (F-keys and Ctrl combinations).
#pragma once

#include <string>

extern int walk_through_walls;        // the leader ignores walls
extern std::string debug_speed_text;  // shown at the bottom left while not empty
extern int tag_debugger_on;           // > 0 shows the tag debugger
extern int npc_debug_on;              // shows the NPC debug overlay

// Start-up, leaving a package, tests: every debug display and cheat off.
void debug_keys_reset();

// Once per tick unless the package turns them off (gen 101 bit 8).
void debug_keys();
// The NPC debug overlay on a page.
void draw_npc_debug(int page);
