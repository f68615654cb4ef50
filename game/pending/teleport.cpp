// Stand-in until the teleport tool is built: it never moves the party, nothing is drawn.
#include "game/teleport.h"

int teleport_tool() { return 0; }
void draw_npc_debug(int) {}
void dump_npc_debug() {}
