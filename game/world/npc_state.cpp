#include "game/world/npc_state.h"

#include <cstdlib>

#include "data/npcs.h"
#include "data/tags.h"

int used_npc = -1;
int used_npc_old_dir = -1;

namespace {

constexpr int ONE_TIME_TAGS = 1000;  // one-time number n is tag 1000 + n

}  // namespace

// Numbers past the tags have none, so that tag 1000 or a tag the set lacks does not hide the NPC.
int one_time_tag(const NPCType& def) {
  if (def.one_time <= 0 || def.one_time >= TAG_COUNT - ONE_TIME_TAGS) return 0;
  return ONE_TIME_TAGS + def.one_time;
}

bool npc_def_shown(const NPCType& def) {
  if (!check_tag(def.tag_condition1, -1) || !check_tag(def.tag_condition2, -1)) return false;
  int tag = one_time_tag(def);
  return tag == 0 || !tag_is_set(tag);
}

void update_npc_visibility() {
  for (int n = 0; n < NPC_MAP_PLACEMENTS; ++n) {
    NPCInstance& npc = npc_instances[n];
    int k = std::abs(npc.id) - 1;
    if (npc.id == 0 || k >= NPC_DEF_COUNT) continue;
    bool shown = npc_def_shown(npc_defs[k]);
    if (npc.id < 0 && shown) npc.id = -npc.id;
    if (npc.id > 0 && !shown) npc.id = -npc.id;
  }
}

