/*
 * Lets a hero's attack take an item from an enemy. try_steal checks who attacks whom and whether
 * anything is left, steal_roll draws and fills the inventory, and the outcome goes to the battle
 * caption. Item results are passed as id + 1, so that 0 can mean nothing.
 */
#include "battle/stealing.h"

#include <string>

#include "data/attacks.h"
#include "data/debug_log.h"
#include "data/general_data.h"
#include "data/names.h"
#include "data/util.h"
#include "game/world/inventory.h"
#include "game/world/tag_caches.h"

namespace {

constexpr int BIT_STEALS = 4;
constexpr int CAPTION_TICKS = 40;
enum StealWord { STEAL_AVAILABLE = 17, STEAL_ITEM = 18, STEAL_CHANCE = 19, STEAL_RARE = 20, STEAL_RARE_CHANCE = 21 };

// An item id from an enemy record names an item of the package or nothing.
int stolen(int item) {
  if (item < 0 || item > gen[GEN_LAST_ITEM]) {
    debug("steal_roll: no item " + std::to_string(item));
    return 0;
  }
  add_items(item + 1, 1);
  return item + 1;
}

}  // namespace

int steal_roll(int item, int chance, int rare_item, int rare_chance) {
  int got = 0;
  // The rare item gets its own draw only after the first one fails: chances of 30 and 10 make it 7
  // percent overall. A bad id in the first item gives 0 without trying the rare one.
  if (random_unit() * 100 < chance) got = stolen(item);
  else if (random_unit() * 100 < rare_chance) got = stolen(rare_item);
  update_item_tags();
  return got;
}

bool try_steal(BattleState& state, int attacker, int target, const AttackData& attack, EnemyWordTable& enemy_words) {
  if (!is_hero_slot(attacker) || !is_enemy_slot(target) || !attack.Flags[BIT_STEALS]) return false;
  int* words = enemy_words[target - FIRST_ENEMY_SLOT];
  if (words[STEAL_AVAILABLE] < 0) {
    set_battle_caption(state, read_global_string(111, "Has Nothing", 30), CAPTION_TICKS, 0);
    return false;
  }
  int r = steal_roll(words[STEAL_ITEM], words[STEAL_CHANCE], words[STEAL_RARE], words[STEAL_RARE_CHANCE]);
  if (r > 0) {
    // Zero allows a single theft and turns to -1, which the check above reads as nothing left; a
    // positive value stays and allows more.
    if (words[STEAL_AVAILABLE] == 0) words[STEAL_AVAILABLE] = -1;
    set_battle_caption(state, read_global_string(117, "Stole", 40) + " " + read_item_name(r - 1), CAPTION_TICKS, 0);
    return true;
  }
  set_battle_caption(state, read_global_string(114, "Cannot Steal", 40) + " ", CAPTION_TICKS, 0);
  return false;
}
