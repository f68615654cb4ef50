/*
 * Decides whether one attack leads on to another and starts the one it leads to. run_attack_chain
 * turns away an attacker that cannot go on, then check_attack_chain draws the chance and tests
 * knowledge and the condition. Only when all of that holds is battle state changed: the next
 * attack becomes the current one or is queued with its delay, and its targets are kept or chosen
 * anew. Chain records, spell lists and enemy words hold attack numbers plus one, so 1 is taken off
 * before an attack is loaded.
 */
#include "battle/attack_chains.h"

#include <cstdlib>

#include "battle/action_queue.h"
#include "battle/battle_arith.h"
#include "battle/battle_state.h"
#include "battle/targeting.h"
#include "data/attacks.h"
#include "data/debug_log.h"
#include "data/enemies.h"
#include "data/tags.h"
#include "game/world/party.h"
#include "script/script_args.h"

namespace {

constexpr int BATTLE_COMMANDS = 6;
constexpr int KNOWN_ATTACK_WORDS = 16;  // the three lists and the word after them
constexpr int LAST_TAG = TAG_COUNT - 1;
constexpr int CHAIN_ONLY_ON_HIT = 64 + 7;  // word-65 bit 7
constexpr int ROULETTE_SETTING = 3;

// The order matters: check_attack_chain treats modes up to MODE_BELOW as plain limits and the
// later ones as percentages.
enum ChainMode { MODE_ALWAYS, MODE_TAGS, MODE_ABOVE, MODE_BELOW, MODE_ABOVE_PERCENT, MODE_BELOW_PERCENT };

const char* stat_context(int mode) {
  switch (mode) {
    case MODE_ABOVE: return "check_attack_chain() [>n]";
    case MODE_BELOW: return "check_attack_chain() [<n]";
    case MODE_ABOVE_PERCENT: return "check_attack_chain() [>n%]";
    default: return "check_attack_chain() [<n%]";
  }
}

bool hero_knows(int slot, int attack, const Combatant& who) {
  for (int j = 0; j < BATTLE_COMMANDS; ++j) {
    const BattleMenuEntry& entry = who.menu[j];
    // A menu entry holds the attack number itself, while the spell lists hold it plus one.
    if (entry.attack == attack) return true;
    if (entry.list < 0 || entry.list >= HERO_SPELL_LISTS) continue;
    for (int spell : spell_lists[slot][entry.list])
      if (spell == attack + 1) return true;
  }
  return false;
}

}  // namespace

bool chain_stat_valid(int stat, const std::string& context) {
  return check_script_arg(stat, 0, 15, "stat number", context, false) != 0;
}

bool knows_attack(int slot, int attack, std::span<const Combatant> c, const EnemyWordTable& words) {
  if (slot >= 0 && slot < ACTIVE_SLOTS) return hero_knows(slot, attack, c[slot]);
  // Negative slots end here too, so the enemy index below cannot leave the slot range.
  if (slot < ACTIVE_SLOTS || slot >= ACTIVE_SLOTS + ENEMY_SLOT_COUNT) return false;
  for (int w = 0; w < KNOWN_ATTACK_WORDS; ++w)
    if (words[slot - ACTIVE_SLOTS][ENEMY_ATTACKS + w] == attack + 1) return true;
  return false;
}

bool check_attack_chain(const AttackChain& chain, int attacker, std::span<const Combatant> c, const EnemyWordTable& words) {
  if (attacker < 0 || attacker >= FIGHTER_SLOTS) return false;
  // The draw is 0..99, so a Rate of 30 passes on 0..29, 100 always passes and 0 never does. It
  // comes before the other tests, so a number is used up even when one of those then fails.
  if (random_below(100) >= chain.Rate) return false;
  if (chain.KnownOnly == -1 && !knows_attack(attacker, chain.Attack - 1, c, words)) return false;
  const int v1 = chain.Val1, v2 = chain.Val2;
  switch (chain.Mode) {
    case MODE_ALWAYS: return true;
    case MODE_TAGS:
      // Both values are bounded by the last tag before either is looked up, and both tags must
      // hold.
      if (std::abs(v1) > LAST_TAG || std::abs(v2) > LAST_TAG) {
        debug("chain: invalid tag check " + std::to_string(v1) + " " + std::to_string(v2));
        return false;
      }
      return check_tag(v1, -1) && check_tag(v2, -1);
    case MODE_ABOVE:
    case MODE_BELOW:
    case MODE_ABOVE_PERCENT:
    case MODE_BELOW_PERCENT: {
      if (!chain_stat_valid(v1, stat_context(chain.Mode))) return false;
      const double cur = c[attacker].stat_cur[v1];
      // With a maximum of 80 and Val2 25 the percentage limit is 20.0. The comparison is strict,
      // so "above" needs 21 and a stat of exactly 20 meets neither mode.
      const double limit = chain.Mode <= MODE_BELOW ? v2 : c[attacker].stat_max[v1] * (v2 / 100.0);
      return chain.Mode == MODE_ABOVE || chain.Mode == MODE_ABOVE_PERCENT ? cur > limit : cur < limit;
    }
    default:
      debug("attack chain mode " + std::to_string(chain.Mode) + " unsupported");
      return false;
  }
}

bool run_attack_chain(const AttackChain& chain, const AttackData& current, BattleState& state, std::span<Combatant> c,
                      const EnemyWordTable& words) {
  const int a = state.acting;
  if (a < 0 || a >= FIGHTER_SLOTS) return false;
  if (chain.Attack <= 0 || c[a].stat_cur[STAT_HP] <= 0) return false;
  // The flag is read from the attack just used, not from the one it leads to.
  if (current.Flags[CHAIN_ONLY_ON_HIT] && c[a].last_hit == 0) return false;
  if (!check_attack_chain(chain, a, c, words)) return false;
  // Reset only once the link has fired, so a failed link leaves the animation state alone.
  state.anim_wait = 0;
  state.anim_state = 0;
  const int id = chain.Attack - 1;
  AttackData next;
  loadattack(next, id);
  // Either branch sets one of the two places and empties the other. For chain.Attack 12 the id is
  // 11: state.attack becomes 11, or queued_attack becomes 12, where 0 stands for nothing queued.
  if (next.Delay <= 0 || chain.IgnoreDelay == -1) {
    state.attack = id;
    c[a].queued_attack = 0;
  } else {
    state.attack = -1;
    c[a].queued_attack = id + 1;
    c[a].queued_delay = next.Delay;
  }
  // The targets already chosen stay when both attacks select them alike; the roulette setting or a
  // preferred target forces a new choice even then.
  if (current.TargetSetting != next.TargetSetting || current.TargetClass != next.TargetClass ||
      next.TargetSetting == ROULETTE_SETTING || next.PreferTarget > 0)
    autotarget(a, next, c);
  else if (c[a].queued_attack > 0)
    queue_action(c, a);
  return true;
}
