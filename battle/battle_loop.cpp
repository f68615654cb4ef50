// The battle as a modal loop: entry, one tick of every step in order, pause,
// flight and exit. Waits and fades go through the game's timing, so a test's
// clock moves through them without sleeping.
#include <algorithm>
#include <string>

#include "battle/action_anim.h"
#include "battle/action_end.h"
#include "battle/action_queue.h"
#include "battle/anim_script.h"
#include "battle/battle.h"
#include "battle/backdrop_anim.h"
#include "battle/battle_arith.h"
#include "battle/battle_display.h"
#include "battle/battle_run.h"
#include "battle/battle_setup.h"
#include "battle/enemy_ai.h"
#include "battle/enemy_deaths.h"
#include "battle/formation.h"
#include "battle/hero_menus.h"
#include "battle/ready_meters.h"
#include "battle/victory.h"
#include "data/attacks.h"
#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/heroes.h"
#include "data/names.h"
#include "data/uicolors.h"
#include "data/util.h"
#include "data/wordstack.h"
#include "game/world/current_map.h"
#include "game/world/experience.h"
#include "game/world/party.h"
#include "game/world/play_time.h"
#include "game/world/timers.h"
#include "gfx/audio/audio.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/pal16.h"
#include "gfx/screen_fades.h"
#include "gfx/sprite_cache.h"
#include "gfx/timing.h"
#include "platform/platform.h"
#include "script/script_services.h"

// Stays -1 until the first battle; enter records the formation here and nothing clears it at a
// battle's end.
int last_formation = -1;

void battle_reset() { last_formation = -1; }

namespace {

constexpr int KEY_F4 = 62, KEY_F5 = 63, KEY_F11 = 87, KEY_PAUSE = 69;
constexpr int FLIGHT_TICKS = 10;
constexpr int RUN_PRESSES_TO_RUN = 4;
constexpr int SPEED_STAT = 3;
constexpr int DEBUG_EXP = 1000000;
constexpr int MORE_OPT_NO_RUN = 1;  // gen[177] bit 1
constexpr int DEFAULT_MARKS[3] = {161, 159, 163};

BattleTimerTick timer_tick = nullptr;

// What the loop keeps besides battle_run, for one call.
struct Loop {
  // Filled only for the party slots that hold a hero.
  HeroDef hero_defs[ACTIVE_SLOTS];
  HeroMenus menus;
  BattleScreen screen;
  // Ticks on which cancel was pressed and counted towards running; try_flee decides how long the
  // count lives.
  int run_presses = 0;
  // The one fighter slot whose queued attack may start this tick.
  int slot_cycle = 0;
  int backdrop_counter = 0;
  // 1 from enter until the first drawn page has been presented.
  int fade_in = 0;
  // 1 for a battle that ended normally, 0 after flight or defeat.
  int result = 1;
  std::string pause_text;
};


bool key_pressed(int key) { return key_state(key) > 1; }

void flip_heroes_back(BattleRun& r) {
  for (int s = 0; s < ACTIVE_SLOTS; ++s) {
    r.c[s].flipped = 0;
    r.alt_frame[s] = 0;
  }
}

void pause_battle(Loop& l) {
  checker_rect_page(0, 0, 320, 200, uicolor(18), view_page);
  text_draw_edged(l.pause_text, center_text_x(l.pause_text, 160), 95, uicolor(UI_TEXT), view_page);
  page_present(view_page);
  wait_key_or_button();
}

// Running needs the menu control held while cancel is pressed repeatedly. Without the hold, a
// count of 1 to 3 falls back to 0 in the same tick, so single presses of cancel never add up. At
// exactly 4 an enemy that forbids flight stops the attempt; from 5 on the heroes turn round, lose
// readiness and get a chance to escape each tick.
void try_flee(BattleRun& r, Loop& l) {
  const bool menu_held = control_state[CTL_MENU] != 0;
  if (l.run_presses > 0 && l.run_presses < RUN_PRESSES_TO_RUN && !menu_held) {
    l.run_presses = 0;
    flip_heroes_back(r);
  }
  if (l.run_presses == RUN_PRESSES_TO_RUN && flight_blocked(std::span<const Combatant>(r.c, FIGHTER_SLOTS))) {
    l.run_presses = 0;
    r.cannot_run_text = r.cannot_run_caption;
    r.cannot_run_ticks = 10;
  }
  if (l.run_presses <= RUN_PRESSES_TO_RUN) return;
  for (int s = 0; s < ACTIVE_SLOTS; ++s) {
    Combatant& h = r.c[s];
    if (h.stat_cur[STAT_HP] != 0) h.flipped = 1;
    r.alt_frame[s] = 1;
    // Trying to run has a price: the queued attack is lost and the meter drains by twice the
    // speed, so 500 with speed 30 becomes 440, and never goes below 0.
    h.queued_attack = 0;
    h.ready = 0;
    r.ready_meter[s] = std::max(r.ready_meter[s] - 2 * h.stat_cur[SPEED_STAT], 0);
  }
  // Letting go of the menu control also zeroes the count used in the roll below, so that tick
  // cannot start a flight.
  if (!menu_held) {
    l.run_presses = 0;
    flip_heroes_back(r);
  }
  // The faster the enemies, the worse the chance. With enemy speeds adding up to 100 the odds are
  // 500, and a count of 5 succeeds when random_unit is below 0.01. Holding on rolls again each
  // tick, and more presses raise the chance.
  int64_t odds = 400;
  for (int e = FIRST_ENEMY_SLOT; e < FIGHTER_SLOTS; ++e) odds += r.c[e].stat_cur[SPEED_STAT];
  if (random_unit() * static_cast<double>(odds) < l.run_presses) {
    r.flight = 1;
    // Back below the threshold, so the next tick does not roll again and restart the flight
    // counter.
    l.run_presses = 2;
    for (int s = 0; s < ACTIVE_SLOTS; ++s) {
      r.ready_meter[s] = 0;
      r.c[s].ready = 0;
    }
  }
}

// Looks at a single slot per tick, and tick calls it only while no attack is in progress, so two
// actions never overlap. The queue field holds the attack number plus one, with 0 for none: 8
// starts attack 7. An anim_state of 0 makes the next tick build the animation.
void start_queued_attack(BattleRun& r, Loop& l) {
  Combatant& who = r.c[l.slot_cycle];
  if (who.queued_attack > 0 && who.queued_delay == 0) {
    r.state.attack = who.queued_attack - 1;
    r.state.acting = l.slot_cycle;
    r.state.anim_state = 0;
    who.queued_attack = 0;
  }
}

// One hero and one enemy are examined per tick, each in rotation, so fighters that become ready
// together take turns. A ready value of -1 means ready to act. A menu or an AI choice already open
// is left alone until its owner is -1 again.
void open_menus_and_choices(BattleRun& r) {
  BattleState& st = r.state;
  st.hero_cycle = wrapstep(st.hero_cycle, 0, 3, 1);
  const Combatant& h = r.c[st.hero_cycle];
  if (st.menu_hero == -1 && h.ready == -1 && h.stat_cur[STAT_HP] > 0 && st.outcome == 0) {
    st.menu_hero = st.hero_cycle;
    st.menu_cursor = 0;
    st.menu_mode = 0;
  }
  st.enemy_cycle = wrapstep(st.enemy_cycle, FIRST_ENEMY_SLOT, FIGHTER_SLOTS - 1, 1);
  const Combatant& e = r.c[st.enemy_cycle];
  if (st.ai_enemy == -1 && e.ready == -1 && e.stat_cur[STAT_HP] > 0 && st.outcome == 0) st.ai_enemy = st.enemy_cycle;
}

void run_choices(BattleRun& r, Loop& l) {
  BattleState& st = r.state;
  if (r.victory.state != 0) return;
  if (st.ai_enemy >= 0) enemy_choose_action(st, r.c, r.enemy_words, r.formation, r.rewards, r.ready_meter);
  if (st.menu_hero >= 0 && st.targeting == 0) {
    // Tested from mode 2 down to 0, so a menu that switches to a higher mode does not also run
    // that mode's menu in the same tick.
    if (st.menu_mode == 2) hero_item_menu(r, l.menus);
    if (st.menu_mode == 1) hero_spell_menu(r, l.menus, l.hero_defs);
    if (st.menu_mode == 0) hero_command_menu(r, l.menus, l.hero_defs);
  } else if (st.menu_hero >= 0 && st.targeting > 0) {
    choose_targets();
  }
}

void draw_cannot_run(BattleRun& r) {
  if (r.cannot_run_ticks <= 0) return;
  --r.cannot_run_ticks;
  centerbox_translucent(160, 190, 100, 16, 3, draw_page);
  // Centred at 8 pixels a character: 11 characters start at 160 - 44 = 116. The colour alternates
  // with the tick parity.
  text_draw_edged(r.cannot_run_text, 160 - 4 * static_cast<int>(r.cannot_run_text.size()), 185,
                  uicolor(UI_SELECTED + r.tick_parity), draw_page);
}

// Shows the text of the first running timer that has one, and no other. The text number counts
// from 1, and one past the table ends the search with nothing drawn.
void draw_timer_text() {
  for (const ScriptTimer& t : script_timers) {
    if (t.speed <= 0 || t.plotstring <= 0 || t.flags == 0) continue;
    if (t.plotstring > static_cast<int>(std::size(plotstrings))) return;
    const std::string& text = plotstrings[t.plotstring - 1].text;
    // Ten pixels are reserved per character, so 5 characters start at x 270.
    text_draw_edged(text, 320 - 10 * static_cast<int>(text.size()), 185, uicolor(UI_TEXT), draw_page);
    return;
  }
}

void enter(int formation, Loop& l) {
  BattleRun& r = battle_run;
  last_formation = formation;
  battle_run_reset();
  // Must follow battle_run_reset, which sets the base to 0. leave drops whatever lies above this
  // mark.
  battle_stack_base = wordstack_used();
  l.result = 1;
  action_queue_reset();
  // Noted before setup_battle, which may change the song.
  current_map.prebattle_song = current_song;
  l.screen.cancel_caption = read_global_string(51, "(CANCEL)", 10);
  l.pause_text = read_global_string(54, "PAUSE", 10);
  r.cannot_run_caption = read_global_string(147, "CANNOT RUN!", 20);
  fade_out(240, 240, 240);
  l.fade_in = 1;
  reset_battle_state(r.state);
  load_victory_texts(r.victory);
  reset_rewards(r.rewards);
  r.state.anim_state = 0;
  r.state.anim_wait = 0;
  r.state.level_mp_caption = read_global_string(160, "Level MP", 20);
  for (int s = 0; s < FIGHTER_SLOTS; ++s) {
    Combatant& who = r.c[s];
    r.action_item_slot[s] = -1;
    who.last_hurt_by = who.last_healed_by = -1;
    who.damage_text.colour = uicolor(UI_TEXT);
    // The statuses start at 1000 in both rows. place_hero copies only stats 0-11, so for heroes
    // these values survive the set-up.
    for (int k = 12; k < COMBATANT_STATS; ++k) who.stat_cur[k] = who.stat_max[k] = 1000;
    // Each accumulator starts at a random point, so the slots' poison and regen do not run in
    // step.
    for (int& dose : r.status_ticks[s]) dose = floor_int(random_unit() * 2000);
  }
  r.last_status_time = plat_monotonic_seconds();
  const int marks[3] = {GEN_STATUS_MARK_1, GEN_STATUS_MARK_2, GEN_STATUS_MARK_3};
  // Only a mark that is not set gets its default, which is written into gen itself.
  for (int k = 0; k < 3; ++k)
    if (gen[marks[k]] <= 0) gen[marks[k]] = DEFAULT_MARKS[k];
  for (int p = 0; p < 4; ++p) page_clear(p, uicolor(UI_BACKGROUND));
  // Party slots store the hero number plus one; 0 is an empty slot.
  for (int s = 0; s < ACTIVE_SLOTS; ++s)
    if (party_slots[s] > 0) loadherodata(l.hero_defs[s], party_slots[s] - 1);
  setup_battle(formation, r.state, r.c, r.rewards, r.victory, l.hero_defs, r.enemy_words, r.formation, r.ready_meter,
               l.screen.hp_bar);
  page_copy(2, draw_page);
  poll_keys();
}

// One tick; false when the battle ends in it.
bool tick(Loop& l, int& death_flag) {
  // The order below matters: input and flight first, then the action and motion, then the meters
  // and choices, and drawing last, so that the page shows this tick's state. An early return skips
  // presenting the page and the wait.
  BattleRun& r = battle_run;
  BattleState& st = r.state;
  setwait(tick_ms, 0);
  poll_keys();
  r.tick_parity = 1 - r.tick_parity;
  update_playtime();
  readcontrols();
  animate_backdrop(r.state, r.formation, l.backdrop_counter);
  if (!(gen[GEN_OPTION_BITS] >> OPT_NO_DEBUG_KEYS & 1)) {
    // The counter is already past its limit, so the flight check below ends the battle in this
    // same tick, even against enemies that forbid running.
    if (key_pressed(KEY_F4)) r.flight = FLIGHT_TICKS + 1;
    if (key_pressed(KEY_F5)) r.rewards.exp = DEBUG_EXP;
    if (key_pressed(KEY_F11)) r.queue_overlay = wrapstep(r.queue_overlay, 0, 2, 1);
  }
  if (key_pressed(KEY_PAUSE)) pause_battle(l);
  if (control_state[CTL_CANCEL] > 1 && !(gen[GEN_MORE_OPTION_BITS] >> MORE_OPT_NO_RUN & 1)) ++l.run_presses;
  try_flee(r, l);
  // The motion is renewed each tick, so the heroes keep moving right at 6 pixels a tick. A flight
  // begun at 1 ends on its tenth tick, before move_combatants: nine steps, 54 pixels. Dead heroes
  // stay behind.
  if (r.flight > 0) {
    for (int s = 0; s < ACTIVE_SLOTS; ++s) {
      Combatant& h = r.c[s];
      if (h.stat_cur[STAT_HP] <= 0 || !h.present) continue;
      h.move_ticks_x = 10;
      h.move_speed_x = 6;
      r.alt_frame[s] = 1;
      h.flipped = 1;
    }
    if (++r.flight > FLIGHT_TICKS) {
      l.result = 0;
      return false;
    }
  }
  // Building comes before running, so an animation that is ready at once also starts in this tick.
  // A flight freezes the running one.
  if (st.attack >= 0 && st.anim_state == 0 && r.victory.state == 0) build_action_anim();
  if (st.attack >= 0 && st.anim_state == -1 && r.victory.state == 0 && r.flight == 0) run_battle_anim();
  move_combatants();
  l.slot_cycle = wrapstep(l.slot_cycle, 0, FIGHTER_SLOTS - 1, 1);
  // Meters stand still while an attack is performed or the victory is shown.
  if (st.attack == -1 && r.victory.state == 0) {
    tick_ready_meters();
    start_queued_attack(r, l);
  }
  open_menus_and_choices(r);
  run_choices(r, l);
  // Page 2 holds the backdrop; copying it wipes the previous picture before anything is drawn.
  page_copy(2, draw_page);
  draw_combatants(r.c, draw_page);
  draw_battle_display(r, l.screen, l.menus, draw_page);
  // A victory that reaches -1 still gets its page shown; the next tick turns it into -2 and leaves
  // below.
  if (r.victory.state == -1) r.victory.state = -2;
  else if (r.victory.state > 0) victory_step(r.victory, r.rewards, r.c);
  if (r.queue_overlay == 1) meter_overlay();
  if (r.queue_overlay == 2) show_action_queue(r.c);
  // Rewards wait until the last enemy has finished dissolving.
  if (st.outcome == 1 && r.victory.state == 0 && count_dying_enemies(r.c) == 0) give_rewards(r.victory, r.rewards, r.c);
  if (r.victory.state == -2) return false;
  if (st.outcome == 2) {
    death_flag = 1;
    return false;
  }
  draw_cannot_run(r);
  // The timer's -1 ends the battle without defeat, so the result stays 1.
  if (timer_tick && timer_tick() == -1) {
    death_flag = 0;
    return false;
  }
  draw_timer_text();
  std::swap(draw_page, view_page);
  page_present(view_page);
  // enter left the screen faded out, so the fade in waits until a finished page is in view.
  if (l.fade_in == 1) {
    l.fade_in = 0;
    fade_in();
    poll_keys();
  }
  dowait();
  return true;
}

void leave(Loop& l, int death_flag) {
  BattleRun& r = battle_run;
  store_battle_hp_mp(std::span<const Combatant>(r.c, ACTIVE_SLOTS));
  if (death_flag != 0) l.result = 0;
  // Less than the base means something popped words that belonged to the code before the battle,
  // which cannot be repaired here.
  const int used = wordstack_used();
  if (used < battle_stack_base)
    fatal_error("bstack underflow " + std::to_string(used) + " " + std::to_string(battle_stack_base));
  // Bytes become 16-bit words, rounded up: 10 bytes above the base are 5 words.
  wordstack_drop16((wordstack_used() - battle_stack_base + 1) / 2);
  fade_out(0, 0, 0);
  for (int p = 0; p < 4; ++p) page_clear(p, uicolor(UI_BACKGROUND));
  release_combatant_pictures(r.c);
}

}  // namespace

void set_battle_timer_tick(BattleTimerTick tick) { timer_tick = tick; }

// Returns 1 after a victory or a timer's end, 0 after flight or defeat. The loop state is static
// and rebuilt on each call, so a battle must not be started from within another.
int battle(int& formation, int& death_flag) {
  static Loop state;
  Loop& l = state;
  l = Loop{};
  attack_cache_begin();  // nothing writes attack records in a battle
  enter(formation, l);
  while (tick(l, death_flag)) {
  }
  leave(l, death_flag);
  attack_cache_end();
  return l.result;
}
