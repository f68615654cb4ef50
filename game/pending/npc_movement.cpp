// Stand-in until the NPC movement module is built: no NPC moves.
#include "game/npc_movement.h"

void move_npcs() {}
