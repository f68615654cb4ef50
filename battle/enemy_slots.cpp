/*
 * Fills enemy slots from formation entries. load_enemy_slot reads the record into words[k] and
 * takes the flags, size, place, dissolve, picture and stats from it; changefoe does much the same
 * to an enemy already standing, but keeps its place and lets two rules carry its current stats
 * over. Entry k, words[k] and combatant FIRST_ENEMY_SLOT + k describe one enemy and have to change
 * together. An enemy dead on arrival goes to enemy_rewards, whose spawns may call load_enemy_slot
 * again.
 */
#include "battle/enemy_slots.h"

#include <algorithm>
#include <string>

#include "battle/battle_arith.h"
#include "battle/battle_state.h"
#include "battle/enemy_deaths.h"
#include "battle/enemy_record.h"
#include "data/debug_log.h"
#include "data/enemies.h"
#include "data/general_data.h"
#include "data/sprite_kinds.h"
#include "gfx/frame.h"
#include "gfx/pal16.h"
#include "gfx/sprite_cache.h"

namespace {

constexpr int ENEMY_STAT_COUNT = 12;
constexpr int FLAG_BITS = 54;  // 54-64: the eleven flags

bool entry_ok(const char* routine, int k) {
  if (k >= 0 && k < ENEMY_SLOT_COUNT) return true;
  debug(std::string(routine) + ": bad formation entry " + std::to_string(k));
  return false;
}

int& entry_enemy(int* formation, int k) { return formation[FORMATION_ENTRY_WORDS * k]; }

// The record of enemy id from the working copy into the entry's words.
void read_enemy(std::span<int> words, int id) {
  // Clears the spare word too, which the load below isn't given.
  std::fill(words.begin(), words.end(), 0);
  loadenemydata(words.first(ENEMY_WORDS), id, true);
}

void clear_sprite(Combatant& who) {
  frame_release(who.sprite);
  pal16_release(who.palette);
}

}  // namespace

int free_formation_entry(const int* formation) {
  // placeholder
  for (int k = 0; k < ENEMY_SLOT_COUNT; ++k)
    if (formation[FORMATION_ENTRY_WORDS * k] <= 0) return k;
  return -1;
}

void set_enemy_bits(Combatant& who, std::span<const int> words) {
  for (int e = 0; e < ELEMENT_COUNT; ++e) {
    // Four runs of eight bits, one per element: element 2 reads bits 2, 10, 18 and 26.
    who.weak[e] = enemy_bit(words, e);
    who.strong[e] = enemy_bit(words, 8 + e);
    who.absorb[e] = enemy_bit(words, 16 + e);
    who.enemy_type[e] = enemy_bit(words, 24 + e);
  }
  // The order is that of the record's bits, so it can't be changed freely: boss, the third, is bit
  // 56.
  int* flags[] = {&who.harmed_by_cure,          &who.skips_turn_without_mp,  &who.boss,
                  &who.no_flee,                 &who.dies_without_boss,      &who.runs_instead_of_dying,
                  &who.untargetable_by_enemies, &who.untargetable_by_heroes, &who.not_needed_for_victory,
                  &who.no_recoil,               &who.ignored_when_alone};
  for (int f = 0; f < 11; ++f) *flags[f] = enemy_bit(words, FLAG_BITS + f);
}

void set_enemy_dissolve(Combatant& who, std::span<const int> words) {
  who.present = 1;
  who.flipped = 0;
  who.death_ticks = 0;
  who.runs_off = 0;
  // Stored + 1: 3 is type 2, and 0 becomes -1, which the next line replaces with the general
  // default.
  who.dissolve_type = words[ENEMY_DEATH_ANIM] - 1;
  if (who.dissolve_type == -1) who.dissolve_type = gen[GEN_ENEMY_DEATH_ANIM];
  who.dissolve_ticks = words[ENEMY_DEATH_TICKS];
  if (who.dissolve_ticks == 0) {
    const bool fast = who.dissolve_type == 4 || who.dissolve_type == 6 || who.dissolve_type == 7;
    // Without a time of its own the dissolve follows the width: 50 pixels give 25 ticks, or 10 for
    // the fast types. Callers must therefore set who.w first.
    who.dissolve_ticks = round_even(who.w / (fast ? 5.0 : 2.0));
  }
  // The record counts from the picture's middle leftwards: width 50 and a word of 10 give 15.
  who.cursor_x = round_even(who.w / 2.0 - words[ENEMY_CURSOR_X]);
  who.cursor_y = words[ENEMY_CURSOR_Y];
  who.death_sound = words[ENEMY_DEATH_SOUND];
}

void load_enemy_sprite(Combatant& who, std::span<const int> words) {
  const int kind = enemy_sprite_kind(words, "load_enemy_sprite");
  // The old picture and palette are released before the handles are overwritten, or they could no
  // longer be given back.
  clear_sprite(who);
  who.frame_count = 1;
  who.sprite = sprite_frames_get(kind, words[ENEMY_PICTURE]);
  who.palette = pal16_get(words[ENEMY_PALETTE], kind, words[ENEMY_PICTURE]);
  who.name = enemy_name(words);
}

void load_enemy_slot(int k, int* formation, EnemyWordTable& words, BattleRewards& rewards, std::span<Combatant> c,
                     BattleState& state, bool at_setup) {
  if (!entry_ok("load_enemy_slot", k)) return;
  Combatant& who = c[FIRST_ENEMY_SLOT + k];
  const std::span<int> w = words[k];
  if (entry_enemy(formation, k) > 0) {
    read_enemy(w, entry_enemy(formation, k) - 1);
    set_enemy_bits(who, w);
    // The flags must be set by now, as kill_without_boss reads dies_without_boss. An enemy also
    // counts as dead on arrival when its record has no HP.
    if (!at_setup && (kill_without_boss(FIRST_ENEMY_SLOT + k, c) || w[ENEMY_STATS] <= 0)) {
      enemy_rewards(FIRST_ENEMY_SLOT + k, -1, state, c, words, formation, rewards);
      // enemy_rewards has emptied the entry, so place, picture and stats are not loaded.
      return;
    }
    const int kind = enemy_sprite_kind(w, "load_enemy_slot");
    who.w = sprite_kinds[kind].width;
    who.h = sprite_kinds[kind].height;
    who.home_x = who.x = formation[FORMATION_ENTRY_WORDS * k + 1];
    who.home_y = who.y = formation[FORMATION_ENTRY_WORDS * k + 2];
    who.last_hurt_by = who.last_healed_by = -1;
    for (int i = 0; i < 12; ++i) who.hurt_by[i] = who.attacked[i] = who.stored_targets[i] = who.healed_by[i] = 0;
    set_enemy_dissolve(who, w);
  }
  // A filled entry has just been set present by set_enemy_dissolve; an empty one keeps the flag
  // the slot had.
  if (who.present == 1) {
    load_enemy_sprite(who, w);
    for (int i = 0; i < ENEMY_STAT_COUNT; ++i) who.stat_cur[i] = who.stat_max[i] = w[ENEMY_STATS + i];
  } else {
    clear_sprite(who);
  }
}

void apply_stat_rule(Combatant& who, int i, int v, int rule) {
  int& cur = who.stat_cur[i];
  // Read before the maximum is replaced, because rule 2 scales by it: 50 of 200 with a new maximum
  // of 100 becomes 25. Rule 1 fills up, rule 3 only caps, and any other rule leaves the current
  // value alone.
  const int old_max = who.stat_max[i];
  if (rule == 1) cur = v;
  else if (rule == 2) cur = old_max < 1 ? 0 : round_even(static_cast<double>(v) / old_max * cur);
  else if (rule == 3) cur = std::min(cur, v);
  who.stat_max[i] = v;
}

void changefoe(int k, int enemy, int* formation, EnemyWordTable& words, std::span<Combatant> c, int hp_rule, int stat_rule) {
  if (!entry_ok("changefoe", k)) return;
  if (entry_enemy(formation, k) <= 0) {
    debug("changefoe doesn't work on empty slot " + std::to_string(k) + " " + std::to_string(enemy));
    return;
  }
  if (enemy <= 0) {
    debug("changefoe: bad enemy " + std::to_string(enemy));
    return;
  }
  Combatant& who = c[FIRST_ENEMY_SLOT + k];
  const std::span<int> w = words[k];
  entry_enemy(formation, k) = enemy;
  // The entry holds enemy + 1, the record is counted from 0.
  read_enemy(w, enemy - 1);
  set_enemy_bits(who, w);
  const int kind = enemy_sprite_kind(w, "changefoe");
  // The old size is needed for the move: from 34 to 50 pixels square, x 100 becomes 92 (100 + 17 -
  // 25) and y 80 becomes 64.
  const int w0 = who.w, h0 = who.h;
  const int nw = sprite_kinds[kind].width, nh = sprite_kinds[kind].height;
  // Centred on the old picture, its bottom kept.
  who.home_x = round_even(who.home_x + w0 / 2.0 - nw / 2.0);
  who.home_y = who.home_y + h0 - nh;
  who.x = round_even(who.x + w0 / 2.0 - nw / 2.0);
  who.y = who.y + h0 - nh;
  who.w = nw;
  who.h = nh;
  // Comes after the new width, from which the dissolve time and pointer are worked out. It also
  // clears death_ticks, so an enemy that was dying stands again.
  set_enemy_dissolve(who, w);
  load_enemy_sprite(who, w);
  apply_stat_rule(who, 0, w[ENEMY_STATS], hp_rule);
  for (int i = 1; i < ENEMY_STAT_COUNT; ++i) apply_stat_rule(who, i, w[ENEMY_STATS + i], stat_rule);
}
