#include "game/world/tag_caches.h"

#include <algorithm>
#include <cstring>

#include "data/debug_log.h"
#include "data/general_data.h"
#include "data/heroes.h"
#include "data/items.h"
#include "data/tags.h"
#include "game/world/inventory.h"
#include "game/world/party.h"
#include "gfx/screen_fades.h"

int hero_tags[TAGGED_HEROES][4];

namespace {

int item_tag_numbers[TAGGED_ITEMS][4];
// Items above this one have no tag numbers (-1: none has).
int last_item_with_tags = -1;

// Heroes 0 up to this one have definitions and tags.
int last_tagged_hero() { return std::min(gen[GEN_LAST_HERO], TAGGED_HEROES - 1); }

// Only numbers above 1 name a tag.
void set_if_tag(int tag) {
  if (tag > 1) set_tag(tag, true);
}

void clear_tags(const int (&tags)[4]) {
  for (int t : tags)
    if (t > 1) set_tag(t, false);
}

}  // namespace

const int (&item_tags)[TAGGED_ITEMS][4] = item_tag_numbers;

void tag_caches_reset() {
  std::memset(hero_tags, 0, sizeof hero_tags);
  std::memset(item_tag_numbers, 0, sizeof item_tag_numbers[0] * (last_item_with_tags + 1));
  last_item_with_tags = -1;
}

void set_item_tag(int item, int column, int tag) {
  if (item < 0 || item >= TAGGED_ITEMS || column < 0 || column > 3) {
    debug("set_item_tag: bad item " + std::to_string(item) + " or column " + std::to_string(column));
    return;
  }
  item_tag_numbers[item][column] = tag;
  last_item_with_tags = std::max(last_item_with_tags, item);
}

void load_tag_caches() {
  tag_caches_reset();
  for (int h = 0; h <= last_tagged_hero(); ++h) {
    HeroDef def;
    loadherodata(def, h);
    hero_tags[h][HERO_TAG_HAVE] = def.HaveTag;
    hero_tags[h][HERO_TAG_ALIVE] = def.AliveTag;
    hero_tags[h][HERO_TAG_LEADER] = def.LeaderTag;
    hero_tags[h][HERO_TAG_ACTIVE] = def.ActiveTag;
  }
  for (int i = 0; i <= std::min(gen[GEN_LAST_ITEM], TAGGED_ITEMS - 1); ++i) {
    int item[ITEM_WORDS] = {};
    loaditemdata(item, i);
    std::copy_n(item + ITEM_HAVE_TAG, 4, item_tag_numbers[i]);
    last_item_with_tags = i;
  }
}

void update_hero_tags() {
  // Slot values are hero id + 1 (compared as they are: a saved game may hold any).
  int leader_slot = rank_to_slot(0);
  int leader = leader_slot >= 0 ? party_slots[leader_slot] : 0;
  for (int h = 0; h <= last_tagged_hero(); ++h) {
    const int* tags = hero_tags[h];
    clear_tags(hero_tags[h]);
    for (int s = 0; s < PARTY_SLOTS; ++s) {
      if (party_slots[s] != h + 1) continue;
      set_if_tag(tags[HERO_TAG_HAVE]);
      if (hero_stats[s][STAT_CUR][STAT_HP] != 0) set_if_tag(tags[HERO_TAG_ALIVE]);
      if (h + 1 == leader) set_if_tag(tags[HERO_TAG_LEADER]);
      if (s < ACTIVE_SLOTS) set_if_tag(tags[HERO_TAG_ACTIVE]);
    }
  }
}

void update_item_tags() {
  // Everything is cleared first, so a tag two items share stays set when either qualifies.
  for (int i = 0; i <= last_item_with_tags; ++i) clear_tags(item_tag_numbers[i]);
  // The inventory and the equipment come from saved games and scripts too:
  // only ids of the table count.
  int last = last_inventory_slot();
  for (int i = 0; i <= last; ++i) {
    const InventoryEntry& entry = inventory[i];
    if (!entry.used || entry.item_id < 0 || entry.item_id >= TAGGED_ITEMS) continue;
    set_if_tag(item_tags[entry.item_id][ITEM_TAG_HAVE]);
    set_if_tag(item_tags[entry.item_id][ITEM_TAG_IN_INVENTORY]);
  }
  for (int s = 0; s < PARTY_SLOTS; ++s)
    for (int e = 0; e < EQUIP_SLOTS; ++e) {
      int value = hero_equipment[s][e];
      if (value < 1 || value > TAGGED_ITEMS) continue;
      int item = value - 1;
      set_if_tag(item_tags[item][ITEM_TAG_HAVE]);
      set_if_tag(item_tags[item][ITEM_TAG_EQUIPPED]);
      if (s < ACTIVE_SLOTS) set_if_tag(item_tags[item][ITEM_TAG_ACTIVE_EQUIPPED]);
    }
}
