#include "script/npc_references.h"

#include "data/npcs.h"

int resolve_npc(int reference) {
  if (reference <= -1 && reference >= -NPC_INSTANCE_COUNT) {
    int i = -reference - 1;
    return npc_instances[i].id != 0 ? i : -1;
  }
  if (reference < 0 || reference >= NPC_DEF_COUNT) return -1;
  for (int i = 0; i < NPC_INSTANCE_COUNT; i++)
    if (npc_instances[i].id == reference + 1) return i;
  return -1;
}
