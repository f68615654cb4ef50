// Heroes joining and moving within the party, the stat curve, and the party's
// surroundings at a new game.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "data/bitset.h"
#include "data/debug_log.h"
#include "data/general_data.h"
#include "data/heroes.h"
#include "data/items.h"
#include "game/world/experience.h"
#include "game/world/caterpillar.h"
#include "game/world/inventory.h"
#include "game/world/party.h"
#include "game/world/tag_caches.h"
#include "game/world/walkabouts.h"
#include "game/world/money.h"

namespace {

void (*name_hero_hook)(int slot) = nullptr;

constexpr int BATTLE_STATS = 12;
constexpr int START_SPEED = 4;  // pixels per tick on foot

// Packs the menu without gaps: the weapon's attack (at least 1), the named spell lists, then the
// items. With lists 0 and 2 named it reads attack, -1, -3, -10, 0, 0; with all four named it fills
// the six entries exactly.
void set_battle_menu(int slot, const HeroDef& def, const int* weapon) {
  int* menu = battle_menus[slot];
  std::fill_n(menu, BATTLE_MENU_ENTRIES, 0);
  menu[0] = std::max(weapon[ITEM_WEAPON_ATTACK], 1);
  int m = 1;
  for (int i = 0; i < HERO_SPELL_LISTS; ++i)
    if (!def.ListNames[i].empty()) menu[m++] = -(i + 1);
  menu[m] = BATTLE_MENU_ITEMS;
}

// LearnLevel is one above the level that knows the spell: 1 is known from level 0, 6 from level 5,
// and 0 is not known at any level here. Unknown entries are written as 0, so nothing remains of
// the slot's previous hero.
void set_spells_known_at(int slot, const HeroDef& def, int level) {
  for (int i = 0; i < HERO_SPELL_LISTS; ++i)
    for (int j = 0; j < HERO_SPELLS_PER_LIST; ++j) {
      const HeroSpell& spell = def.SpellLists[i][j];
      bool known = spell.Attack > 0 && spell.LearnLevel > 0 && spell.LearnLevel - 1 <= level;
      spell_lists[slot][i][j] = known ? spell.Attack : 0;
    }
}

}  // namespace

void set_name_hero_hook(void (*hook)(int slot)) { name_hero_hook = hook; }

int stat_at_level(int n, int lev0, int lev99) {
  if (n < 0) return 0;
  // The curve is quadratic, and its divisor makes the growth almost exactly 1 at level 99. From 10
  // to 100, level 50 gives 1.8 * 50 * 90 / 275.222 + 10.1 = 39.5, rounded to 40. Working in double
  // and clamping before the cast keeps extreme definitions within int.
  double v = (n / 50.0 + 0.8) * n * ((static_cast<double>(lev99) - lev0) / 275.222) + lev0 + 0.1;
  return static_cast<int>(std::clamp(std::nearbyint(v), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

int average_party_level() {
  double sum = 0;
  int count = 0;
  for (int s = 0; s < ACTIVE_SLOTS; ++s)
    if (party_slots[s] != 0) {
      sum += hero_stats[s][STAT_CUR][STAT_LEVEL];
      ++count;
    }
  // The count check avoids dividing by zero. Levels 3, 4 and 4 average 3.67, which becomes 4.
  return count == 0 ? 0 : static_cast<int>(std::nearbyint(sum / count));
}

void add_hero(int hero, int slot, int level) {
  // The hero's id indexes the hero tables and the slot every party array.
  if (hero < 1 || hero - 1 > gen[GEN_LAST_HERO] || !party_slot_valid(slot)) {
    debug("add_hero: no hero " + std::to_string(int64_t{hero} - 1) + " for slot " + std::to_string(slot));
    return;
  }
  HeroDef def;
  loadherodata(def, hero - 1);
  int weapon[ITEM_WORDS] = {};
  loaditemdata(weapon, def.DefaultWeapon);
  int lv = level >= 0 ? level : def.DefaultLevel;
  // Taken before the slot is overwritten, so the average covers the party as it stood, without the
  // joining hero.
  if (lv < 0) lv = average_party_level();

  party_slots[slot] = hero;
  std::fill_n(hero_equipment[slot], EQUIP_SLOTS, 0);
  hero_equipment[slot][0] = def.DefaultWeapon + 1;
  // The starting weapon's bonus is added below without applying any caps, so no part of it was
  // cut. Values left by an earlier hero would make taking equipment off remove too little.
  std::fill_n(&equip_bonus_cut[slot][0][0], EQUIP_SLOTS * HERO_STATS, 0);
  int* cur = hero_stats[slot][STAT_CUR];
  int* max = hero_stats[slot][STAT_MAX];
  for (int k = 0; k < BATTLE_STATS; ++k) {
    // The sum is widened because the curve alone can already reach the ends of int.
    int64_t v = int64_t{stat_at_level(lv, def.Lev0Stats[k], def.Lev99Stats[k])} + weapon[ITEM_STAT_BONUS + k];
    // Current and maximum start equal, so the hero joins with full HP and MP.
    cur[k] = max[k] = static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
  }
  cur[STAT_WEAPON_PIC] = weapon[ITEM_WEAPON_PICTURE];
  max[STAT_WEAPON_PIC] = weapon[ITEM_WEAPON_PALETTE];
  set_battle_menu(slot, def, weapon);
  set_spells_known_at(slot, def, lv);
  std::copy_n(def.Bits, 3, hero_bits[slot]);
  reset_level_mp(slot, lv);
  cur[STAT_LEVEL] = lv;
  max[STAT_LEVEL] = 0;
  hero_exp[slot][0] = 0;
  hero_exp[slot][1] = experience_for_level(lv);
  std::fill_n(learnt_spells + slot * LEARNT_SPELL_WORDS, LEARNT_SPELL_WORDS, 0);
  setbit(hero_locks, 0, slot, 0);
  cur[STAT_SPRITE] = def.BattleSprite;
  max[STAT_SPRITE] = def.WalkaboutSprite;
  cur[STAT_PALETTE] = def.BattlePal;
  max[STAT_PALETTE] = def.WalkaboutPal;
  cur[STAT_DEFAULT_WEAPON] = def.DefaultWeapon + 1;
  hero_names[slot] = def.Name;
  // Comes last, so the hook finds the slot complete, with the definition's name already in place.
  if (readbit(def.Bits, 0, HERO_BIT_NAME_ON_JOIN) && name_hero_hook) name_hero_hook(slot);
}

// Each array kept per slot has to be exchanged here; one left out would stay behind and belong to
// the wrong hero. The sprites are reloaded after all the swaps, when both slots are consistent
// again.
void swap_party_slots(int a, int b) {
  if (!party_slot_valid(a) || !party_slot_valid(b)) {
    debug("swap_party_slots: bad slots " + std::to_string(a) + ", " + std::to_string(b));
    return;
  }
  // The locks are single bits in shared words, so they are exchanged through a saved value instead
  // of std::swap.
  int lock_a = readbit(hero_locks, 0, a);
  setbit(hero_locks, 0, a, readbit(hero_locks, 0, b));
  setbit(hero_locks, 0, b, lock_a);
  std::swap(party_slots[a], party_slots[b]);
  std::swap(battle_menus[a], battle_menus[b]);
  std::swap(spell_lists[a], spell_lists[b]);
  std::swap(hero_stats[a], hero_stats[b]);
  std::swap(level_mp[a], level_mp[b]);
  std::swap(hero_exp[a], hero_exp[b]);
  // This array is flat, with six words to a slot: slot 2 owns words 12 to 17.
  std::swap_ranges(learnt_spells + a * LEARNT_SPELL_WORDS, learnt_spells + (a + 1) * LEARNT_SPELL_WORDS,
                   learnt_spells + b * LEARNT_SPELL_WORDS);
  std::swap(hero_names[a], hero_names[b]);
  std::swap(hero_equipment[a], hero_equipment[b]);
  std::swap(equip_bonus_cut[a], equip_bonus_cut[b]);
  std::swap(hero_bits[a], hero_bits[b]);
  // The walkabouts of the active party follow the heroes, and so do their tags.
  reload_party_sprites();
}

// With a lone hero in slot 7, slots 7 and 0 are exchanged. Without any hero, or with all active
// slots taken, nothing changes.
void fill_empty_party() {
  int s = find_party_slot(-1, 0, PARTY_SLOTS - 1, 1);
  if (s < 0) return;
  int empty = find_party_slot(0, 0, ACTIVE_SLOTS - 1, 1);
  if (empty >= 0) swap_party_slots(empty, s);
}

void reset_party_positions() {
  ClearInventory();
  last_save_slot = 0;
  gold = gen[GEN_START_MONEY];
  std::fill_n(hero_speed, ACTIVE_SLOTS, START_SPEED);
  // The start position is in tiles and the trail in pixels: tile 5 becomes 100. Filling the whole
  // trail leaves no point of an earlier game for followers to walk through.
  for (int i = 0; i < static_cast<int>(std::size(caterpillar_x)); ++i) {
    caterpillar_x[i] = gen[GEN_START_X] * 20;
    caterpillar_y[i] = gen[GEN_START_Y] * 20;
    caterpillar_dir[i] = 2;  // facing down
  }
}

void restore_party_stats() {
  bool dead_stay_dead = (gen[GEN_OPTION_BITS] >> OPT_HEAL_SKIPS_DEAD) & 1;
  for (int s = 0; s < ACTIVE_SLOTS; ++s) {
    if (party_slots[s] == 0) continue;
    int* cur = hero_stats[s][STAT_CUR];
    const int* max = hero_stats[s][STAT_MAX];
    // Skipping here withholds MP and level MP as well as HP. Without the option, a hero at 0 HP is
    // refilled like the others.
    if (cur[STAT_HP] <= 0 && dead_stay_dead) continue;
    cur[STAT_HP] = max[STAT_HP];
    cur[STAT_MP] = max[STAT_MP];
    reset_level_mp(s, cur[STAT_LEVEL]);
  }
}

int count_list_spells(int slot, int list) {
  if (!party_slot_valid(slot) || list < 0 || list >= HERO_SPELL_LISTS) return 0;
  // Counts over the whole list, since empty entries may lie between spells.
  return static_cast<int>(std::count_if(spell_lists[slot][list], spell_lists[slot][list] + HERO_SPELLS_PER_LIST,
                                        [](int spell) { return spell > 0; }));
}
