// Stand-in until the NPC use module is built: no NPC is used and all stay as placed.
#include "game/npc_use.h"

int used_npc = -1;
void use_npc(int, int, int) {}
void check_onkey_trigger(int) {}
void update_npc_visibility() {}
