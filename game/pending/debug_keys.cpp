// Stand-in until the debug keys module is built: no key does anything and nothing is drawn.
#include "game/debug_keys.h"

void debug_keys() {}
void draw_npc_debug(int) {}
