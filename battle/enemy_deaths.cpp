/*
 * Takes a combatant whose HP is gone out of the battle. check_death starts the death state;
 * process_death removes the slot from play, menus and target lists and passes an enemy on to
 * enemy_rewards, which runs its spawns before it pays. An enemy's formation entry doubles as the
 * mark that its death is still to be handled: enemy_rewards sets it to 0. Spawning can nest,
 * because load_enemy_slot calls enemy_rewards for an enemy that arrives dead, and the two spawn
 * counters bound that chain.
 */
#include "battle/enemy_deaths.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/action_queue.h"
#include "battle/battle_arith.h"
#include "battle/battle_state.h"
#include "battle/targeting.h"
#include "data/attacks.h"
#include "data/debug_log.h"
#include "data/enemies.h"
#include "data/general_data.h"
#include "gfx/audio/audio.h"

namespace {

constexpr int FIRST_STATUS = 12;  // 12-15: poison, regen, stun, mute
constexpr int NO_DEATH_SPAWN_BIT = 64 + 15;  // word-65 bit 15

// Has to be back at 0 once the outermost spawn ends, so the loop in spawn_enemies leaves by break
// and not by return.
int spawn_depth = 0;  // nesting of spawn_enemies within one spawn
int spawn_loads = 0;  // enemies loaded since the outermost spawn began

bool gone(const Combatant& who) { return who.stat_cur[STAT_HP] <= 0; }

int& entry_enemy(int* formation, int slot) { return formation[FORMATION_ENTRY_WORDS * (slot - FIRST_ENEMY_SLOT)]; }

// Sounds are stored + 1: 5 plays effect 4, 0 takes the general death sound, and a negative value
// is silent.
void play_death_sound(const Combatant& who) {
  if (who.death_sound > 0) sfx_play(who.death_sound - 1, false);
  else if (who.death_sound == 0 && gen[GEN_SFX_DEATH] > 0) sfx_play(gen[GEN_SFX_DEATH] - 1, false);
}

// Takes every mention of slot s out of the list, keeping it packed.
void drop_target(int* targets, int s) {
  // n never runs ahead of i, so packing in place is sound: 5, 7, 9 without 7 becomes 5, 9, -1.
  int n = 0;
  for (int i = 0; i < TARGET_ENTRIES; ++i)
    if (targets[i] != s) targets[n++] = targets[i];
  while (n < TARGET_ENTRIES) targets[n++] = -1;
}

void forget_dead_target(int s, BattleState& state, std::span<Combatant> c) {
  for (int i = 0; i < FIGHTER_SLOTS; ++i) {
    Combatant& who = c[i];
    if (who.keep_if_dead[s] == 0) drop_target(who.targets, s);
    // Anyone but the acting fighter who has an attack queued and no target left is aimed anew, so
    // the attack doesn't come up with an empty list.
    if (who.targets[0] != -1 || i == state.acting || who.queued_attack <= 0) continue;
    AttackData attack;
    loadattack(attack, who.queued_attack - 1);
    autotarget(i, attack, c);
  }
  state.targetable[s] = 0;
  state.selected[s] = 0;
}

void add_reward_money(BattleRewards& rewards, const int* words) {
  // Summed in 64 bits so that the clamp sees the true total. Gold may go below 0, experience may
  // not.
  const int64_t gold = int64_t{rewards.gold} + words[ENEMY_GOLD];
  rewards.gold = static_cast<int>(std::clamp<int64_t>(gold, -GOLD_REWARD_LIMIT, GOLD_REWARD_LIMIT));
  const int64_t exp = int64_t{rewards.exp} + words[ENEMY_EXP];
  rewards.exp = static_cast<int>(std::clamp<int64_t>(exp, 0, EXP_REWARD_LIMIT));
}

void drop_item(BattleRewards& rewards, int item) {
  if (item < 0 || item > gen[GEN_LAST_ITEM]) {
    debug("enemy_rewards: bad item " + std::to_string(item));
    return;
  }
  add_reward_item(rewards, item);
}

}  // namespace

void check_death(int slot, std::span<Combatant> c) {
  if (slot < 0 || slot >= FIGHTER_SLOTS || !gone(c[slot])) return;
  Combatant& who = c[slot];
  if (is_hero_slot(slot)) {
    who.death_ticks = 1;
    return;
  }
  who.death_ticks = who.dissolve_ticks;
  if (who.runs_instead_of_dying) {
    who.runs_off = 1;
    // One tick for every 10 pixels of its right edge's x: x 250 and width 50 give 30 ticks.
    who.death_ticks = round_even((int64_t{who.x} + who.w) / 10.0);
  }
}

// A living boss in any enemy slot, this one included, keeps the slot alive.
bool kill_without_boss(int slot, std::span<Combatant> c) {
  for (int i = FIRST_ENEMY_SLOT; i < FIGHTER_SLOTS; ++i)
    if (c[i].boss && c[i].stat_cur[STAT_HP] > 0) return false;
  if (!c[slot].dies_without_boss) return false;
  c[slot].stat_cur[STAT_HP] = 0;
  return true;
}

void process_death(int slot, int killing_attack, BattleState& state, std::span<Combatant> c, EnemyWordTable& words,
                   int* formation, BattleRewards& rewards) {
  if (slot < 0 || slot >= FIGHTER_SLOTS) return;
  Combatant& who = c[slot];
  // An entry already emptied means this death was handled; without the test the sound and rewards
  // would repeat on each call.
  if (is_enemy_slot(slot) && entry_enemy(formation, slot) <= 0) return;
  if (!gone(who)) return;
  who.present = 0;
  who.ready = 0;
  who.queued_attack = 0;
  who.flipped = 0;
  for (int k = FIRST_STATUS; k < COMBATANT_STATS; ++k) who.stat_cur[k] = who.stat_max[k];
  if (state.menu_hero == slot) {
    state.menu_hero = -1;
    state.menu_mode = 0;
    state.targeting = 0;
  }
  if (state.ai_enemy == slot) state.ai_enemy = -1;
  if (is_enemy_slot(slot)) {
    play_death_sound(who);
    enemy_rewards(slot, killing_attack, state, c, words, formation, rewards);
  }
  if (!state.targets_dead) forget_dead_target(slot, state, c);
  // The cursor moves to the next higher targetable slot and doesn't wrap round; with none left,
  // targeting ends.
  if (state.target_cursor == slot) {
    int next = slot + 1;
    while (next < FIGHTER_SLOTS && !state.targetable[next]) ++next;
    if (next < FIGHTER_SLOTS) state.target_cursor = next;
    else state.targeting = 0;
  }
}

void add_reward_item(BattleRewards& rewards, int item) {
  for (RewardItem& entry : rewards.items) {
    // Entries fill from the front, so the first with a count of 0 ends the used part and the item
    // isn't further on.
    if (entry.count == 0) {
      entry = {item, 1};
      return;
    }
    if (entry.item == item) {
      ++entry.count;
      return;
    }
  }
}

void enemy_rewards(int slot, int killing_attack, BattleState& state, std::span<Combatant> c, EnemyWordTable& words,
                   int* formation, BattleRewards& rewards) {
  if (!is_enemy_slot(slot)) return;
  // Runs while this entry is still above 0, so a spawned enemy can't take it and overwrite the
  // words read below.
  spawn_on_death(slot, killing_attack, state, c, words, formation, rewards);
  const int* w = words[slot - FIRST_ENEMY_SLOT];
  if (entry_enemy(formation, slot) > 0) {
    add_reward_money(rewards, w);
    // The rare item is rolled only when the common one fails: chances of 60 and 50 give the rare
    // one in 20% of deaths.
    if (random_below(100) < w[ENEMY_ITEM_CHANCE]) drop_item(rewards, w[ENEMY_ITEM]);
    else if (random_below(100) < w[ENEMY_RARE_ITEM_CHANCE]) drop_item(rewards, w[ENEMY_RARE_ITEM]);
  }
  entry_enemy(formation, slot) = 0;
}

void spawn_enemies(int enemy, int count, BattleState& state, std::span<Combatant> c, EnemyWordTable& words, int* formation,
                   BattleRewards& rewards) {
  // Only the outermost call resets the count; nested calls add to the same one.
  if (spawn_depth == 0) spawn_loads = 0;
  ++spawn_depth;
  for (int n = 0; n < count; ++n) {
    const int k = free_formation_entry(formation);
    if (k < 0) break;  // nothing frees an entry meanwhile
    // Enemies that arrive dead give their entries back, so running out of free entries would not
    // by itself end a chain.
    if (spawn_loads >= SPAWN_LOAD_LIMIT) {
      debug("spawn_enemies: more than " + std::to_string(SPAWN_LOAD_LIMIT) + " enemies spawned at once");
      break;
    }
    ++spawn_loads;
    // Must be written before the load, which reads the enemy from this entry.
    formation[FORMATION_ENTRY_WORDS * k] = enemy;
    load_enemy_slot(k, formation, words, rewards, c, state, false);
  }
  --spawn_depth;
}

void spawn_on_death(int slot, int killing_attack, BattleState& state, std::span<Combatant> c, EnemyWordTable& words,
                    int* formation, BattleRewards& rewards) {
  if (!is_enemy_slot(slot)) return;
  if (killing_attack >= 0) {
    AttackData attack;
    loadattack(attack, killing_attack);
    if (attack.Flags[NO_DEATH_SPAWN_BIT]) return;
  }
  int* w = words[slot - FIRST_ENEMY_SLOT];
  if (w[ENEMY_NONELEMENTAL_DEATH_SPAWN] > 0 && state.attack_nonelemental == -1) {
    spawn_enemies(w[ENEMY_NONELEMENTAL_DEATH_SPAWN], w[ENEMY_SPAWN_COUNT], state, c, words, formation, rewards);
    // Cleared in the battle's copy of the record, so the same enemy can't spawn these twice. The
    // plain death spawn below can still follow in the same death.
    w[ENEMY_NONELEMENTAL_DEATH_SPAWN] = 0;
  }
  if (w[ENEMY_DEATH_SPAWN] > 0) {
    spawn_enemies(w[ENEMY_DEATH_SPAWN], w[ENEMY_SPAWN_COUNT], state, c, words, formation, rewards);
    w[ENEMY_DEATH_SPAWN] = 0;
  }
}

// Enemies running off are counted too, since check_death gives them death_ticks as well.
int count_dying_enemies(std::span<const Combatant> c) {
  int n = 0;
  for (int i = FIRST_ENEMY_SLOT; i < FIGHTER_SLOTS; ++i) n += c[i].death_ticks > 0;
  return n;
}
