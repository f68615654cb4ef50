// The heroes of the walking party, the party's order and locks, spell lists,
// the hero picker and naming screen, and the camera's orders.
#include "script/commands/command_families.h"
#include "script/commands/hero_ranks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/bitset.h"
#include "data/general_data.h"
#include "data/heroes.h"
#include "data/names.h"
#include "script/script_args.h"
#include "script/script_services.h"
#include "game/world/caterpillar.h"
#include "game/world/party.h"
#include "game/world/walls.h"
#include "menus/hero_naming.h"
#include "menus/hero_picker.h"
#include "menus/spell_learning.h"

namespace {

constexpr int TILE = 20;  // pixels per tile
// The hero of rank r stands at entry 5 * r of the caterpillar arrays, so rank 2 is read and
// written at entry 10.
constexpr int TRAIL_GAP = 5;  // trail entries between one hero and the next
// Rank 3 stands at entry 3 * 5 = 15, and no write in this group goes past it.
constexpr int LAST_TRAIL = 15;
constexpr int LAST_PARTY_SLOT = PARTY_SLOTS - 1;
constexpr int MAX_HERO_SPEED = 20;
constexpr int PICK_PROMPT_STRING = 135;

int arg(int k) { return command_args[k]; }
// Tile counts come straight from scripts, so products are worked out in 64 bits and held to the
// int range here instead of overflowing.
int to_int(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }
bool rank_ok(int rank) { return rank >= 0 && rank < ACTIVE_SLOTS; }
// The party value of a hero id; 0 (no hero) for ids no slot can hold.
int hero_value(int hero) { return hero >= 0 && hero < INT_MAX ? hero + 1 : 0; }
// Value 0 is what an empty slot holds, so an impossible hero id is answered with -1 without a
// search.
int slot_of_hero(int hero) {
  const int v = hero_value(hero);
  return v ? find_party_slot(v, 0, LAST_PARTY_SLOT, 1) : -1;
}

// A distance of 3 stores 60 pixels, negated for directions 1 and 2. A negative distance therefore
// moves the hero the other way while the stored facing stays as given. Only one axis is written;
// the other keeps what it had.
void walk_hero(int rank, int direction, int distance) {
  const int go = to_int(int64_t{distance} * TILE);
  const int back = to_int(-int64_t{distance} * TILE);
  switch (direction) {
    case 0: hero_ygo[rank] = go; break;
    case 1: hero_xgo[rank] = back; break;
    case 2: hero_ygo[rank] = back; break;
    case 3: hero_xgo[rank] = go; break;
    // Returning here skips the facing below, so an unknown direction changes nothing.
    default: return;
  }
  caterpillar_dir[TRAIL_GAP * rank] = direction;
}

// Fills the hero's own trail entry and the four after it, up to the next rank's, with the same
// spot: rank 1 writes entries 5 to 9. For rank 3 the min turns 15 to 19 into 15 each time.
void set_hero_position(int rank, int x, int y) {
  confine_to_map(x, y, 1);
  for (int k = 0; k < TRAIL_GAP; ++k) {
    const int e = std::min(TRAIL_GAP * rank + k, LAST_TRAIL);
    caterpillar_x[e] = to_int(int64_t{x} * TILE);
    caterpillar_y[e] = to_int(int64_t{y} * TILE);
  }
}

// The walking heroes by rank; ranks outside 0..3 do nothing.
bool walker_command(int id) {
  const int rank = arg(0);
  // This first switch only decides whether the id belongs here, so that a foreign id gives false
  // whatever its first argument is. An id added to one switch has to be added to the other.
  switch (id) {
    case 10: case 53: case 102: case 43: case 44: case 87: case 96:
    case 81: case 321: case 25: case 191: case 116: break;
    default: return false;
  }
  // A bad rank still counts as handled, which keeps the other families from being asked, and
  // script_result stays as it was.
  if (!rank_ok(rank)) return true;
  const int trail = TRAIL_GAP * rank;
  switch (id) {
    case 10: walk_hero(rank, arg(1), arg(2)); break;
    // The absolute value is taken in 64 bits because that of INT_MIN does not fit an int. A
    // direction of -5 becomes 1.
    case 53: caterpillar_dir[trail] = static_cast<int>(std::llabs(int64_t{arg(1)}) % 4); break;
    case 102: script_result = caterpillar_dir[trail]; break;
    case 43: script_result = caterpillar_x[trail] / TILE; break;
    case 44: script_result = caterpillar_y[trail] / TILE; break;
    case 87: set_hero_position(rank, arg(1), arg(2)); break;
    case 96: caterpillar_z[trail] = arg(1); break;
    case 81: hero_speed[rank] = std::clamp(arg(1), 0, MAX_HERO_SPEED); break;
    case 321: script_result = hero_speed[rank]; break;
    // Scripts see frames 0 and 1 but the stored value is 0 or 2, so reading it back halves it.
    case 25: hero_walk_frame[rank] = std::clamp(arg(1), 0, 1) * 2; break;
    case 191: script_result = hero_walk_frame[rank] / 2; break;
    case 116: script_result = hero_xgo[rank] != 0 || hero_ygo[rank] != 0 ? 1 : 0; break;
  }
  return true;
}

// The lock bit is numbered by party slot, not by hero id, so a hero outside the party has no bit
// to change.
void set_lock(int hero, bool locked) {
  const int slot = slot_of_hero(hero);
  if (slot >= 0) setbit(hero_locks, 0, slot, locked ? 1 : 0);
}

bool party_command(int id) {
  switch (id) {
    case 31: script_result = hero_to_rank(arg(0)); return true;   // rankincaterpillar
    case 134: script_result = rank_to_hero(arg(0)); return true;  // herobyrank
    case 19: {                                                    // leader
      const int slot = find_party_slot(-1, 0, ACTIVE_SLOTS - 1, 1);
      // Slots hold the hero id plus one, hence the subtraction; when no slot is found the answer
      // is 0.
      script_result = slot < 0 ? 0 : party_slots[slot] - 1;
      return true;
    }
    case 70: script_result = ACTIVE_SLOTS - party_size(ACTIVE_SLOTS - 1); return true;  // roominactiveparty
    case 90: script_result = slot_of_hero(arg(0)); return true;                         // findhero
    case 133:                                                                           // herobyslot
      // An empty slot holds 0 and so gives -1 too, the same answer as a slot number out of range.
      script_result = party_slot_valid(arg(0)) ? party_slots[arg(0)] - 1 : -1;
      return true;
    case 71: set_lock(arg(0), true); return true;   // lockhero
    case 72: set_lock(arg(0), false); return true;  // unlockhero
    case 145: {                                     // pickhero
      int always = 1;
      script_result = pick_hero(read_global_string(PICK_PROMPT_STRING, "Which Hero?", 20), always);
      return true;
    }
    case 146:  // renameherobyslot
      if (valid_hero_party_slot(arg(0)) && party_slots[arg(0)] > 0) name_hero(arg(0));
      return true;
  }
  return false;
}

// The slot's spell-list entry, nullptr outside the lists.
int* spell_entry(int slot, int list, int position) {
  if (!party_slot_valid(slot) || list < 0 || list >= HERO_SPELL_LISTS || position < 0 ||
      position >= HERO_SPELLS_PER_LIST)
    return nullptr;
  return &spell_lists[slot][list][position];
}

// Clears every copy in all of the slot's lists, not just the first. The caller must have checked
// the slot and passed a spell above 0, since 0 is what an empty entry holds.
int forget_spell(int slot, int spell) {
  int forgot = 0;
  for (auto& list : spell_lists[slot])
    for (int& e : list)
      if (e == spell) {
        e = 0;
        forgot = 1;
      }
  return forgot;
}

int knows_spell(int slot, int spell) {
  for (const auto& list : spell_lists[slot])
    for (int e : list)
      if (e == spell) return 1;
  return 0;
}

// A spell counts as learnable when the hero's definition names it with this learn level at some
// list and position, and the slot's own entry at that same list and position is still empty. The
// two tables are compared index by index.
int can_learn_spell(int slot, int attack, int condition) {
  // The definition is loaded by slot value minus one, so an empty slot has to be turned away
  // before that.
  if (party_slots[slot] == 0) {
    Scripterr("can learn spell: fail on empty party slot " + std::to_string(slot), 4);
    return 0;
  }
  if (attack <= 0) return 0;
  HeroDef def;
  loadherodata(def, party_slots[slot] - 1);
  for (int l = 0; l < HERO_SPELL_LISTS; ++l)
    for (int p = 0; p < HERO_SPELLS_PER_LIST; ++p) {
      const HeroSpell& s = def.SpellLists[l][p];
      if (spell_lists[slot][l][p] == 0 && s.Attack == attack && s.LearnLevel == condition) return 1;
    }
  return 0;
}

// The commands that change or read entries ignore a slot outside the party, while the two
// yes-or-no questions clamp it: slot -3 asks about slot 0.
bool spell_command(int id) {
  const int slot = arg(0);
  switch (id) {
    case 127:  // teachspell: a slot outside the party teaches no other hero
      if (party_slot_valid(slot)) script_result = trylearn(slot, arg(1), arg(2));
      return true;
    case 128:  // forgetspell
      if (party_slot_valid(slot) && arg(1) > 0) script_result = forget_spell(slot, arg(1));
      return true;
    case 129:  // readspell
      if (int* e = spell_entry(slot, arg(1), arg(2))) script_result = *e;
      return true;
    case 130:  // writespell
      // Writing 0 is allowed and empties the entry; negative values are dropped.
      if (int* e = spell_entry(slot, arg(1), arg(2)); e && arg(3) >= 0) *e = arg(3);
      return true;
    case 131:  // knowsspell
      if (arg(1) > 0) script_result = knows_spell(std::clamp(slot, 0, LAST_PARTY_SLOT), arg(1));
      return true;
    case 132:  // canlearnspell
      script_result = can_learn_spell(std::clamp(slot, 0, LAST_PARTY_SLOT), arg(1), arg(2));
      return true;
  }
  return false;
}

// Ticks of a pan: distance tiles at speed pixels per tick, rounded halves to even.
int pan_ticks(int distance, int speed) {
  // At speed 8 a tile takes 2.5 ticks, which rounds to 2, and three tiles take 7.5, which rounds
  // to 8. The caller keeps speed at 1 or more, as it is the divisor.
  return to_int(static_cast<int64_t>(std::nearbyint(std::max(distance, 0) * (double{TILE} / speed))));
}

bool camera_command(int id) {
  switch (id) {
    case 38:  // camerafollowshero
      gen[GEN_CAMERA_MODE] = CAMERA_FOLLOW_HERO;
      // The camera is given a trail entry, not a rank: rank 2 is stored as 10.
      gen[GEN_CAMERA_ARG1] = std::clamp(arg(0), 0, ACTIVE_SLOTS - 1) * TRAIL_GAP;
      return true;
    case 40: {  // pancamera
      const int speed = std::max(arg(2), 1);
      gen[GEN_CAMERA_MODE] = CAMERA_PAN;
      gen[GEN_CAMERA_ARG1] = std::clamp(arg(0), 0, 3);
      gen[GEN_CAMERA_ARG2] = pan_ticks(arg(1), speed);
      gen[GEN_CAMERA_ARG3] = speed;
      return true;
    }
    case 41: {  // focuscamera: the point that centres the tile on the 320 by 200 screen
      // Half the screen less half a tile is 160 - 10 = 150 across and 100 - 10 = 90 down, so tile
      // column 10 puts the camera at x 50.
      int x = to_int(int64_t{arg(0)} * TILE - 150), y = to_int(int64_t{arg(1)} * TILE - 90);
      const int speed = to_int(std::llabs(int64_t{arg(2)}));
      gen[GEN_CAMERA_MODE] = CAMERA_FOCUS;
      gen[GEN_CAMERA_ARG3] = speed;
      gen[GEN_CAMERA_ARG4] = speed;
      keep_camera_in_map(x, y);
      gen[GEN_CAMERA_ARG1] = x;
      gen[GEN_CAMERA_ARG2] = y;
      return true;
    }
  }
  return false;
}

}  // namespace

bool walking_party_commands(int id) {
  // The chain stops at the first group that claims the id, so each group must return false for ids
  // it does not own.
  return walker_command(id) || party_command(id) || spell_command(id) || camera_command(id);
}
