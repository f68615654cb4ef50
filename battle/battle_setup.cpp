/*
 * Fills the combatant records for a new battle and gives their pictures back afterwards. The
 * formation is read first, because the song, the enemies and the backdrop all come from it. Heroes
 * are built from the party's stats and menus, with their commands copied before they are
 * captioned. Deaths are settled only when both sides are in place, and the outcome check comes
 * last because it judges the finished records.
 */
#include "battle/battle_setup.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/battle_arith.h"
#include "battle/enemy_deaths.h"
#include "battle/formation.h"
#include "battle/hero_elements.h"
#include "battle/victory.h"
#include "battle/weak_frame.h"
#include "data/attacks.h"
#include "data/bitset.h"
#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/names.h"
#include "data/util.h"
#include "gfx/audio/audio.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "gfx/pal16.h"
#include "gfx/sprite_cache.h"
#include "game/world/party.h"

namespace {

constexpr int HERO_KIND = 0;  // sprite kind of the heroes' battle pictures
constexpr int HIDES_EMPTY_LISTS = 26;  // hero bit
constexpr int CAPTION_CHARS = 10;
constexpr int BACKDROP_PAGE = 2;
constexpr int DEAD_FRAME = 7;
constexpr int TAKEN_STATS = 12;  // stats 0-11 come from the party; 12-15 are the battle's statuses

// Codes -1 to -4 stand for spell lists 0 to 3.
bool spell_list_code(int v) { return v >= -4 && v <= -1; }

// Closes the gaps left by hidden lists: with an empty list 1, the codes 5, -2, 7 become 5, 7.
// Entries behind the last copied one keep the code they had, so the record must come in freshly
// reset.
void copy_commands(Combatant& who, int s, const HeroDef& def) {
  bool hide_empty = readbit(def.Bits, 0, HIDES_EMPTY_LISTS);
  int next = 0;
  for (int j = 0; j < BATTLE_MENU_ENTRIES; ++j) {
    int v = battle_menus[s][j];
    if (spell_list_code(v) && hide_empty && count_list_spells(s, -v - 1) == 0) continue;
    who.menu[next++].code = v;
  }
}

// Works from the codes alone, so copy_commands must have run. Exactly one of attack and list is
// set for a known command; both stay -1 otherwise. Each caption is padded to the same width, even
// an empty one.
void caption_commands(Combatant& who, const HeroDef& def) {
  for (int j = 0; j < BATTLE_MENU_ENTRIES; ++j) {
    BattleMenuEntry& e = who.menu[j];
    e.caption.clear();
    e.attack = e.list = -1;
    if (e.code > 0) {
      e.attack = e.code - 1;
      AttackData attack;
      loadattack(attack, e.attack);
      e.caption = attack.Name;
    } else if (spell_list_code(e.code)) {
      e.list = -e.code - 1;
      e.caption = def.ListNames[e.list];
    } else if (e.code == BATTLE_MENU_ITEMS) {
      e.caption = read_global_string(34, "Item", CAPTION_CHARS);
      e.list = BATTLE_MENU_ITEMS;
      // Remembers where the item command stands in the menu.
      who.menu_last = j;
    }
    e.caption = padtowidth(e.caption, " ", CAPTION_CHARS);
  }
}

// Expects an occupied party slot, since the hero number is the slot's value less one. Slot 2, for
// example, stands at 256, 122.
void place_hero(Combatant& who, int s, HeroDef& def) {
  loadherodata(def, party_slots[s] - 1);
  copy_commands(who, s, def);
  who.home_x = who.x = HERO_HOME_X + 8 * s;
  who.home_y = who.y = HERO_HOME_Y + 20 * s;
  who.w = 32;
  who.h = 40;
  who.present = 1;
  who.frame_count = 8;
  who.sprite = sprite_frames_get(HERO_KIND, hero_stats[s][STAT_CUR][STAT_SPRITE]);
  who.palette = pal16_get(hero_stats[s][STAT_CUR][STAT_PALETTE], HERO_KIND, hero_stats[s][STAT_CUR][STAT_SPRITE]);
  who.frame = 0;
  who.death_sound = -1;
  who.cursor_x = quotient_even(who.w, 2);
  who.cursor_y = 0;
  // The battle works on copies; store_battle_hp_mp carries HP and MP back when it ends.
  std::copy_n(hero_stats[s][STAT_CUR], TAKEN_STATS, who.stat_cur);
  std::copy_n(hero_stats[s][STAT_MAX], TAKEN_STATS, who.stat_max);
  set_hero_elements(who, s);
  who.name = hero_names[s];
  caption_commands(who, def);
  // These two lines change the party's own records: the spells and levels noted for an earlier
  // battle are forgotten before this one.
  std::fill_n(learnt_spells + LEARNT_SPELL_WORDS * s, LEARNT_SPELL_WORDS, 0);
  hero_stats[s][STAT_MAX][STAT_LEVEL] = 0;
}

void load_backdrop(BattleState& state, const int* formation) {
  state.backdrop = formation[FORMATION_BACKDROP];
  // A negative number is logged and page 2 keeps its content, which enter has cleared to the
  // background colour.
  if (state.backdrop < 0) {
    debug("setup_battle: bad backdrop " + std::to_string(state.backdrop));
    return;
  }
  Frame* page = page_frame(BACKDROP_PAGE, "setup_battle");
  if (page) loadpage(game_lump(".mxs"), state.backdrop, page);
}

}  // namespace

void release_combatant_pictures(std::span<Combatant> c) {
  for (Combatant& who : c) {
    frame_release(who.sprite);
    pal16_release(who.palette);
  }
}

void setup_battle(int n, BattleState& state, std::span<Combatant> c, BattleRewards& rewards, VictoryState& victory,
                  HeroDef* hero_defs, EnemyWordTable& enemy_words, int* formation, int* ready_meter, int* hp_bar) {
  if (c.size() < COMBATANT_SLOTS) {
    debug("setup_battle: only " + std::to_string(c.size()) + " combatants");
    return;
  }
  load_formation(n, formation);
  // The old pictures go back before place_hero overwrites the fields that hold them.
  release_combatant_pictures(c.first(COMBATANT_SLOTS));
  for (int s = 0; s < COMBATANT_SLOTS; ++s) {
    c[s].frame = 0;
    c[s].queued_attack = 0;
  }
  // The song is stored plus one; 0 lets the current music play on.
  if (formation[FORMATION_SONG] > 0) change_song(formation[FORMATION_SONG] - 1);
  for (int s = 0; s < ACTIVE_SLOTS; ++s)
    if (party_slots[s] > 0) place_hero(c[s], s, hero_defs[s]);
  for (int k = 0; k < ENEMY_SLOT_COUNT; ++k) load_enemy_slot(k, formation, enemy_words, rewards, c, state, true);
  for (int s = 0; s < FIGHTER_SLOTS; ++s) {
    // Everyone starts somewhere from 0 to 499, less than half of a full meter.
    ready_meter[s] = random_below(500);
    // A -1 in the first entry marks an empty target list.
    c[s].targets[TARGETS_IN_USE] = -1;
  }
  for (int s = FIRST_GRAPHIC_SLOT; s < WEAPON_SLOT; ++s) c[s].w = c[s].h = 50;
  load_backdrop(state, formation);
  for (int s = 0; s < ACTIVE_SLOTS; ++s) {
    Combatant& who = c[s];
    // Comes before the test for death, so that the dead frame wins.
    set_weak_frame(s, c, victory.state);
    // HP below 0 is as dead as 0.
    if (party_slots[s] > 0 && who.stat_cur[STAT_HP] <= 0) {
      // For a hero this does not count down: dying keeps showing the dead frame as long as it is
      // above 0.
      who.death_ticks = 1;
      who.frame = DEAD_FRAME;
    }
    // 30 of 120 HP gives 22 of the 88 pixels. The wide product cannot overflow, and a maximum of 0
    // is divided as 1.
    hp_bar[s] = quotient_even(int64_t{HP_BAR_LENGTH} * who.stat_cur[STAT_HP], std::max(who.stat_max[STAT_HP], 1));
  }
  c[WEAPON_SLOT].w = c[WEAPON_SLOT].h = 24;
  // Enemy slots without HP go through the death check before the outcome is judged.
  for (int s = FIRST_ENEMY_SLOT; s < FIGHTER_SLOTS; ++s)
    if (c[s].stat_cur[STAT_HP] <= 0) check_death(s, c);
  check_outcome(-1, state, c, rewards, enemy_words, formation);
}
