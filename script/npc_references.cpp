#include "script/npc_references.h"

#include "data/npcs.h"

int npc_reference(int reference, int copy) {
  if (reference < 0) {
    // Only the map's placements can be named; the one past them is the player's own.
    if (reference < -NPC_MAP_PLACEMENTS) return -1;
    return -reference - 1;
  }
  if (reference >= NPC_DEF_COUNT || copy < 0) return -1;
  for (int i = 0; i < NPC_MAP_PLACEMENTS; i++) {
    if (npc_instances[i].id != reference + 1) continue;
    if (copy-- == 0) return i;
  }
  return -1;
}
