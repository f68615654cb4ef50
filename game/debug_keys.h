// The debug keys of play (F-keys and Ctrl combinations).
#pragma once

// Once per tick unless the package turns them off (gen 101 bit 8).
void debug_keys();
// The NPC debug overlay on a page.
void draw_npc_debug(int page);
// The tag debugger overlay on a page.
void tag_debugger(int page);
