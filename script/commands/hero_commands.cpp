// The hero dispatcher: hero stats, pictures and palettes, moving heroes
// between party slots, the party screens, levels and experience.
#include "script/commands/command_families.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "data/bitset.h"
#include "data/general_data.h"
#include "data/heroes.h"
#include "script/script_args.h"
#include "script/script_commands.h"
#include "script/script_services.h"
#include "battle/targeting.h"
#include "game/world/combatant.h"
#include "game/world/experience.h"
#include "game/world/party.h"
#include "game/world/walkabouts.h"
#include "menus/equip_screen.h"
#include "menus/spells_screen.h"
#include "menus/status_screen.h"
#include "menus/team_screen.h"

namespace {

constexpr int GAME_STATS = 14;        // stats 0..13 scripts read and set
constexpr int LAST_PARTY_SLOT = PARTY_SLOTS - 1;
constexpr int LAST_JOIN_SLOT = 37;    // addhero fills slots 0..37 only
// The learnt-spell bits that belong to one slot: a bit for each position of each spell list.
constexpr int LEARNT_BITS = HERO_SPELL_LISTS * HERO_SPELLS_PER_LIST;

int arg(int k) { return command_args[k]; }
int to_int(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }
// Used by the commands that read. Those that write refuse a bad slot instead, so that they never
// change another hero.
int clamp_slot(int slot) { return std::clamp(slot, 0, LAST_PARTY_SLOT); }
// A slot holds the hero id plus one, and 0 when empty. This accepts reserve slots too;
// active_filled accepts the active ones only.
bool filled(int slot) { return party_slot_valid(slot) && party_slots[slot] > 0; }
bool active_filled(int slot) { return slot >= 0 && slot < ACTIVE_SLOTS && party_slots[slot] > 0; }
// The party value of a hero id; 0 (no hero) for ids no slot can hold.
int hero_value(int hero) { return hero >= 0 && hero < INT_MAX ? hero + 1 : 0; }

// Callers check the slot first, since a negative one would pass this test.
void reload_if_active(int slot) {
  if (slot < ACTIVE_SLOTS) reload_party_sprites();
}

// For commands that can take the last hero out of the active slots. The refill must come before
// the reload, so that the sprites are loaded for the heroes who end up active.
void refill_active_party() {
  if (party_size(ACTIVE_SLOTS - 1) == 0) fill_empty_party();
  reload_party_sprites();
}

void stat_command(int id) {
  // The reader takes slot, stat, type; the writer takes slot, stat, value, type, so the type sits
  // one argument later.
  const int slot = arg(0), stat = arg(1), type = id == 64 ? arg(2) : arg(3);
  if (id == 64) {
    // Reads clamp instead of refusing: stat 20 reads stat 13, and type 5 reads row 1.
    script_result = hero_stats[clamp_slot(slot)][std::clamp(type, 0, 1)][std::clamp(stat, 0, GAME_STATS - 1)];
    return;
  }
  // A stat, slot or row outside the ranges is never moved onto another.
  if (!party_slot_valid(slot) || stat < 0 || stat >= GAME_STATS || type < 0 || type > 1) return;
  hero_stats[slot][type][stat] = arg(2);
}

void party_command(int id) {
  const int v = hero_value(arg(0));
  switch (id) {
    case 66: {  // addhero
      if (arg(0) < 0 || arg(0) > gen[GEN_LAST_HERO]) return;
      // Searching for value 0 finds the first empty slot, counting up from 0, so a new hero joins
      // the active party when it has room.
      const int slot = find_party_slot(0, 0, LAST_JOIN_SLOT, 1);
      if (slot < 0) return;
      add_hero(v, slot, -1);
      reload_party_sprites();
      return;
    }
    case 67: {  // deletehero
      // Value 0 must be refused, because the search below would match an empty slot. The size test
      // keeps the last remaining hero from being deleted.
      if (v == 0 || party_size(LAST_PARTY_SLOT) < 2) return;
      const int slot = find_party_slot(v, 0, LAST_PARTY_SLOT, 1);
      if (slot < 0) return;
      party_slots[slot] = 0;
      refill_active_party();
      return;
    }
    case 68: {  // swapouthero
      const int slot = v ? find_party_slot(v, 0, LAST_PARTY_SLOT, 1) : -1;
      // The empty reserve slot is sought from the last slot downward. Both searches must succeed
      // before anything is swapped, so a full reserve leaves the party unchanged.
      const int empty = find_party_slot(0, LAST_PARTY_SLOT, ACTIVE_SLOTS, -1);
      if (slot < 0 || empty < 0) return;
      swap_party_slots(slot, empty);
      refill_active_party();
      return;
    }
    case 69: {  // swapinhero
      // The hero is sought from the last slot downward, so of several copies the one nearest the
      // end moves. No refill is needed, as the swap leaves a hero in an active slot.
      const int slot = v ? find_party_slot(v, LAST_PARTY_SLOT, 0, -1) : -1;
      const int empty = find_party_slot(0, 0, ACTIVE_SLOTS - 1, 1);
      if (slot < 0 || empty < 0) return;
      swap_party_slots(slot, empty);
      reload_party_sprites();
      return;
    }
    case 89:  // swapbyposition
      if (!party_slot_valid(arg(0)) || !party_slot_valid(arg(1))) return;
      swap_party_slots(arg(0), arg(1));
      reload_party_sprites();
      return;
  }
}

void picture_command(int id) {
  const int slot = arg(0);
  switch (id) {
    case 110:  // setheropicture
    case 111: {  // setheropalette
      if (!party_slot_valid(slot)) return;
      const int type = std::clamp(arg(2), 0, 1);
      // The picture limit depends on the type: type 0 is held to the hero sprites, type 1 to the
      // walkabout sprites.
      if (id == 110)
        hero_stats[slot][type][STAT_SPRITE] =
            std::clamp(arg(1), 0, gen[type == 0 ? GEN_LAST_HERO_SPRITE : GEN_LAST_WALKABOUT_SPRITE]);
      else
        hero_stats[slot][type][STAT_PALETTE] = std::clamp(arg(1), -1, 32767);
      reload_if_active(slot);
      return;
    }
    case 112: script_result = hero_stats[clamp_slot(slot)][std::clamp(arg(1), 0, 1)][STAT_SPRITE]; return;
    case 113: script_result = hero_stats[clamp_slot(slot)][std::clamp(arg(1), 0, 1)][STAT_PALETTE]; return;
    case 449:  // the definition's picture
    case 450: {  // the definition's palette
      if (!valid_hero_party_slot(slot) || party_slots[slot] == 0) return;
      const int type = arg(1);
      // Unlike ids 110 to 113, a type other than 0 or 1 is refused here, not clamped.
      if (!check_script_arg(type, 0, 1, "in or out of battle", "", true)) return;
      HeroDef def;
      // The slot value is the hero id plus one, so hero 0 is stored as 1 and read back as 0.
      loadherodata(def, party_slots[slot] - 1);
      if (id == 449)
        hero_stats[slot][type][STAT_SPRITE] = type == 0 ? def.BattleSprite : def.WalkaboutSprite;
      else
        hero_stats[slot][type][STAT_PALETTE] = type == 0 ? def.BattlePal : def.WalkaboutPal;
      reload_if_active(slot);
      return;
    }
  }
}

void screen_command(int id) {
  int slot = arg(0);
  // For the equip screen -1 leaves the choice of an active slot to the search. A negative answer
  // is then turned away by active_filled.
  if (id == 154 && slot == -1) slot = find_party_slot(-1, 0, ACTIVE_SLOTS - 1, 1);
  int mode = id == 157 ? TEAM_MODE_ORDER : TEAM_MODE_TEAM;
  switch (id) {
    case 150: if (active_filled(slot)) status_screen(slot); return;
    case 152: if (active_filled(slot)) spells_menu(slot); return;
    case 154: if (active_filled(slot)) equip_screen(slot); return;
    case 157:
    case 158: team_menu(mode); return;
  }
}

void set_level(int slot, int level, bool forget) {
  int& current = hero_stats[slot][STAT_CUR][STAT_LEVEL];
  // The level cell of the STAT_MAX row holds the levels just gained, not a maximum: going from 5
  // to 8 stores 3. It has to be worked out before current, a reference into the same table, is
  // overwritten.
  hero_stats[slot][STAT_MAX][STAT_LEVEL] = to_int(int64_t{level} - current);
  current = level;
  // Entry 1 is the experience the next level takes and entry 0 the progress towards it, so a set
  // level starts with no progress.
  hero_exp[slot][1] = experience_for_level(level);
  hero_exp[slot][0] = 0;
  Combatant scratch;
  recompute_hero_stats(slot, scratch, forget);
}

void give_party_experience(int amount) {
  const bool to_all = (gen[GEN_MORE_OPTION_BITS] >> OPT2_EXP_TO_ALL) & 1;
  // The share is divided among all active heroes or only the living ones, matching the test in the
  // loop that decides who receives it.
  const int n = to_all ? party_size(ACTIVE_SLOTS - 1) : count_living_heroes();
  // Rounds to the nearest whole number, and under the default rounding mode a half goes to the
  // even one: 100 among 3 gives 33, and 5 between 2 gives 2.
  if (n > 0) amount = to_int(static_cast<int64_t>(std::nearbyint(static_cast<double>(amount) / n)));
  for (int slot = 0; slot < ACTIVE_SLOTS; ++slot) {
    if (party_slots[slot] == 0) continue;
    // Cleared even for a hero who gets nothing, so that herolevelled does not report an earlier
    // gain.
    hero_stats[slot][STAT_MAX][STAT_LEVEL] = 0;
    if (to_all || hero_stats[slot][STAT_CUR][STAT_HP] > 0) give_experience(slot, amount);
    Combatant scratch;
    recompute_hero_stats(slot, scratch, false);
  }
}

// The attack id of the n-th spell the slot's last level-up taught; n -1: how many it taught.
int learnt_spell(int slot, int n) {
  // Walks the slot's bits in order and counts the set ones until the n-th, counting from 0. Bit
  // HERO_SPELLS_PER_LIST + 2 means list 1, position 2. Lists hold the attack id plus one, hence
  // the subtraction. An n of -1 never equals seen, so the walk runs to the end and gives the
  // total.
  int seen = 0;
  for (int b = 0; b < LEARNT_BITS; ++b) {
    if (!readbit(learnt_spells, slot * LEARNT_SPELL_WORDS, b)) continue;
    if (seen == n) return spell_lists[slot][b / HERO_SPELLS_PER_LIST][b % HERO_SPELLS_PER_LIST] - 1;
    ++seen;
  }
  return n == -1 ? seen : 0;
}

void level_command(int id) {
  const int slot = arg(0);
  switch (id) {
    case 183:  // setherolevel
      if (filled(slot) && arg(1) >= 0) set_level(slot, arg(1), arg(2) != 0);
      return;
    case 184:  // giveexperience
      // Slot -1 shares the amount among the active party; a slot number gives all of it to that
      // hero, in reserve or not.
      if (slot == -1) {
        give_party_experience(arg(1));
      } else if (filled(slot)) {
        give_experience(slot, arg(1));
        Combatant scratch;
        recompute_hero_stats(slot, scratch, false);
      }
      return;
    case 185: script_result = hero_stats[clamp_slot(slot)][STAT_MAX][STAT_LEVEL]; return;  // herolevelled
    case 186:  // spellslearnt
      if (party_slot_valid(slot)) script_result = learnt_spell(slot, arg(1));
      return;
    case 269:  // totalexperience
      if (filled(slot))
        script_result = to_int(experience_to_level(hero_stats[slot][STAT_CUR][STAT_LEVEL]) + hero_exp[slot][0]);
      return;
    case 270: script_result = to_int(experience_to_level(arg(0))); return;  // experiencetolevel
    case 271:                                                            // experiencetonextlevel
      // With 100 needed and 30 earned the answer is 70. The difference is taken in 64 bits, then
      // held to an int.
      if (filled(slot)) script_result = to_int(int64_t{hero_exp[slot][1]} - hero_exp[slot][0]);
      return;
    case 272:  // setexperience
      if (filled(slot) && arg(1) >= 0) set_hero_experience(slot, arg(1), arg(2) != 0);
      return;
    case 445:
      if (filled(slot)) learn_level_spells(slot, arg(1) != 0);
      return;
  }
}

}  // namespace

// Gives -1 when no slot has the rank. Otherwise it is the counterpart of hero_to_rank, with the
// stored plus one taken off.
int rank_to_hero(int rank) {
  const int slot = rank_to_slot(rank);
  return slot < 0 ? -1 : party_slots[slot] - 1;
}

// The id test alone decides the answer: an id of this family that no case below handles does
// nothing and still counts as performed.
bool hero_commands(int id) {
  if (!is_hero_command_id(id)) return false;
  switch (id) {
    case 64: case 83: stat_command(id); break;
    case 66: case 67: case 68: case 69: case 89: party_command(id); break;
    case 110: case 111: case 112: case 113: case 449: case 450: picture_command(id); break;
    case 150: case 152: case 154: case 157: case 158: screen_command(id); break;
    default: level_command(id); break;
  }
  return true;
}
