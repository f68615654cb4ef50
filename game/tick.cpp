/*
 * Runs the game tick by tick until it ends in the title screen or in leaving. A tick reads the
 * input, serves the menus, runs the game steps if the top menu lets it, then draws and presents
 * the frame. The steps work on shared state: control_state for the keys, textbox_state for the
 * box, dead_flag for a lost game and fade_in_pending for a screen that still has to fade in. Their
 * order matters, since a step sees what earlier ones changed in the same tick, and the end of the
 * game is tested only after drawing.
 */
#include "game/tick.h"
#include "game/world/shown_value.h"

#include "battle/battle.h"
#include "data/bitset.h"
#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "gfx/audio/audio.h"
#include "gfx/screen_fades.h"
#include "data/tilemap.h"
#include "data/util.h"
#include "game/call_trace.h"
#include "game/world/current_map.h"
#include "game/debug_keys.h"
#include "game/frame_drawing.h"
#include "game/hero_movement.h"
#include "game/map_entry.h"
#include "game/new_game_reset.h"
#include "game/world/map_properties.h"
#include "game/npc_movement.h"
#include "game/npc_use.h"
#include "game/world/party.h"
#include "game/world/play_time.h"
#include "game/script_timers.h"
#include "game/textbox_show.h"
#include "game/world/textbox_state.h"
#include "game/title.h"
#include "game/vehicles.h"
#include "gfx/controls.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/timing.h"
#include "menus/menu_services.h"
#include "script/commands/audio_palette_commands.h"
#include "script/script_services.h"

// A control at 1 is held but not pressed. Walking uses held and goes on while the key is down;
// single actions such as use, cancel and the choice cursor need pressed.
static bool pressed(int control) { return control_state[control] > 1; }
static bool held(int control) { return control_state[control] > 0; }
static bool suspended(int bit) { return (gen[GEN_SUSPEND_BITS] >> bit) & 1; }
// hero_xgo and hero_ygo are the pixels the leader still has to walk, so both are 0 only between
// steps.
static bool leader_on_tile() { return hero_xgo[0] == 0 && hero_ygo[0] == 0; }

static void open_main_menu() {
  trace_step("add_menu");
  add_menu(0, false);
  play_menu_sound(gen[GEN_SFX_ACCEPT]);
}

static void menu_upkeep() {
  trace_step("update_menu_items");
  update_menu_items();
  // topmenu is tested for being negative before the cast, which would turn -1 into a huge index.
  for (size_t i = 0; topmenu >= 0 && i <= static_cast<size_t>(topmenu) && i < menu_states.size(); ++i) {
    if (!menu_states[i].need_update || i >= menu_stack.size()) continue;
    menu_states[i].need_update = 0;
    init_menu_state(menu_states[i], menu_stack[i]);
  }
  trace_step("player_menu_keys");
  player_menu_keys();
}

static void player_control() {
  if (textbox_state.shown || fade_in_pending != 0 || suspended(SUSPEND_PLAYER) || vehicle_in_transition() ||
      !menus_allow_player() || !leader_on_tile())
    return;
  // The first held direction in this order wins, and use counts only when none is held. A step is
  // 20 pixels, positive for up and left, negative for down and right. It is only set up here;
  // move_heroes runs later in the same tick.
  if (held(CTL_UP)) {
    hero_ygo[0] = 20;
    caterpillar_dir[0] = 0;
  } else if (held(CTL_DOWN)) {
    hero_ygo[0] = -20;
    caterpillar_dir[0] = 2;
  } else if (held(CTL_LEFT)) {
    hero_xgo[0] = 20;
    caterpillar_dir[0] = 3;
  } else if (held(CTL_RIGHT)) {
    hero_xgo[0] = -20;
    caterpillar_dir[0] = 1;
  } else if (pressed(CTL_USE) && !vehicle_state.active) {
    used_npc = -1;
    trace_step("use_npc");
    use_npc(0, caterpillar_x[0], caterpillar_y[0]);
  }
}

static void riding() {
  if (!vehicle_state.active) return;
  trace_step("update_vehicle");
  // The result carries several meanings: -7 starts script 7, 0 does nothing, 1 opens the main menu
  // and 4 shows box 3.
  int r = update_vehicle();
  if (r < 0) {
    start_script(-r, current_script_index + 1, true, "vehicle", 1);
  } else if (r == 1) {
    open_main_menu();
  } else if (r > 1) {
    // show_textbox may change its argument to the box actually shown, so it needs a variable.
    int box = r - 1;
    show_textbox(box);
  }
}

static void choices() {
  // The cursor stops at either end instead of wrapping. The choice left here is the one whose tag
  // effect advance_textbox applies.
  if (!textbox_state.fully_shown || !textbox_state.choices_enabled) return;
  if (pressed(CTL_UP) && textbox_state.choice == 1) {
    textbox_state.choice = 0;
    play_menu_sound(gen[GEN_SFX_CURSOR]);
  } else if (pressed(CTL_DOWN) && textbox_state.choice == 0) {
    textbox_state.choice = 1;
    play_menu_sound(gen[GEN_SFX_CURSOR]);
  }
}

static void pending_load() {
  // The request is the slot plus one, so 3 asks for slot 2 and 0 means none. It is cleared before
  // the slot is checked; otherwise a refused load would be tried again every tick.
  if (deferred_loadgame <= 0) return;
  const int slot = deferred_loadgame - 1;
  deferred_loadgame = 0;
  // Checked before anything is reset: a slot without a saved game keeps the game in play.
  if (!slot_holds_saved_game(slot)) {
    debug("pending load: slot " + std::to_string(slot) + " holds no saved game");
    return;
  }
  trace_step("pending load");
  chosen_slot = slot;
  reset_game_state(shown_value_text);
  legacy_sounds_reset();
  reset_party_positions();
  stop_song();
  fade_out(0, 0, 0);
  fade_in_pending = 1;
  step_check_pending = true;
  after_load_game();
  enter_map(0, -1);
}

static void random_battle() {
  if (current_map.battle_counter != 0 || suspended(SUSPEND_RANDOM_ENEMIES)) return;
  // Leaving here keeps the counter at 0, so the check goes on as soon as the vehicle no longer
  // prevents it.
  if (vehicle_state.active && vehicle_state.dat.RandomBattles < 0) return;
  int zone = leader_battle_zone();
  if (zone <= 0) return;  // the counter stays 0 until the leader reaches a zone
  trace_step("random battle");
  int formation = choose_random_formation(zone - 1);
  // The map's script takes the place of the battle, even when no formation was found. It receives
  // the zone counted from 1, while choose_random_formation takes it from 0.
  if (gmap[GMAP_INSTEAD_SCRIPT] > 0) {
    if (start_script(gmap[GMAP_INSTEAD_SCRIPT], current_script_index + 1, true, "rand-battle", 1) == 1) {
      set_script_arg(0, formation);
      set_script_arg(1, zone);
    }
  } else if (formation >= 0) {
    dead_flag = 0;
    trace_step("battle");
    current_map.last_battle_result = battle(formation, dead_flag);
    rearm_timers();
    enter_map(-1, 0);
    fade_in_pending = 2;
  }
  // Also reached when no battle came of it, so that the counter does not stay at 0 and choose
  // again on the next tick.
  current_map.battle_counter = randomnear(100, 60);
}

static void death() {
  if (dead_flag != 1) return;
  clear_textbox();  // hidden, and its slices go with it
  // A death script that starts clears dead_flag, and the game goes on. Otherwise the flag stays 1
  // and play_tick ends the game after this frame.
  if (gen[GEN_DEATH_SCRIPT] > 0 &&
      start_script(gen[GEN_DEATH_SCRIPT], current_script_index + 1, true, "death", 1) == 1) {
    dead_flag = 0;
    fade_in_pending = 2;
    return;
  }
  // Only without a death script: a script that could not start leaves the screen as it is.
  if (gen[GEN_DEATH_SCRIPT] <= 0) fade_out(255, 0, 0);
}

// Steps 7 to 20: only while the top menu lets the game run.
static void game_steps() {
  // Keys and scripts come before the player's control, so a box or suspension a script brings
  // about already holds back the player in this tick.
  if (gmap[GMAP_ONKEY_SCRIPT] != 0) {
    trace_step("check_onkey_trigger");
    check_onkey_trigger(gmap[GMAP_ONKEY_SCRIPT], game_mouse);
  }
  if (script_debug_mode > 1) debugger_step_hook(script_debug_mode, 4);
  trace_step("interpret_scripts");
  interpret_scripts();
  trace_step("tick_script_timers");
  tick_script_timers(0);
  if (pressed(CTL_CANCEL) && !textbox_state.shown && fade_in_pending == 0 && !suspended(SUSPEND_PLAYER) &&
      !vehicle_state.active && leader_on_tile() && can_open_main_menu())
    open_main_menu();
  player_control();
  // show_textbox sets fully_shown to 0, so a box opened earlier in this tick is not advanced by
  // the same press.
  if (pressed(CTL_USE) && textbox_state.fully_shown && !suspended(SUSPEND_BOX_ADVANCE)) {
    trace_step("advance_textbox");
    advance_textbox();
  }
  riding();
  choices();
  trace_step("move_heroes");
  move_heroes();
  trace_step("move_npcs");
  move_npcs();
  if (!((gen[GEN_OPTION_BITS] >> OPT_NO_DEBUG_KEYS) & 1)) {
    trace_step("debug_keys");
    debug_keys();
  }
  pending_load();
  random_battle();
  // Comes after the steps that can fight a battle, so a defeat is dealt with in the tick it
  // happens.
  death();
}

TickResult game_end_choice(int option_bits, int reset, int quit, int saved_slots) {
  if (reset != 0) return TICK_TITLE;
  bool skip_title = (option_bits >> OPT_SKIP_TITLE) & 1;
  bool skip_load = (option_bits >> OPT_SKIP_LOAD_MENU) & 1;
  // Leaving needs the title skipped and one more reason. With only the title skipped and quit at
  // 1, three saved slots lead to the title and none leads out.
  if (skip_title && (skip_load || quit == 2 || saved_slots == 0)) return TICK_LEAVE;
  return TICK_TITLE;
}

TickResult play_tick() {
  trace_step("setwait");
  setwait(tick_ms, 0);
  trace_step("poll_keys");
  poll_keys();
  mouse_read(game_mouse);
  trace_step("update_playtime");
  update_playtime();
  trace_step("readcontrols");
  readcontrols();
  menu_upkeep();
  if (menus_allow_gameplay()) game_steps();
  trace_step("draw_game_frame");
  draw_game_frame();
  if (dead_flag == 1 || quit_flag > 0 || reset_flag != 0) {
    trace_step("game ends");
    // The flags and option bits are read after this call, so reset_game_state has to leave them as
    // they are.
    reset_game_state(shown_value_text);
    if (reset_flag != 0) return TICK_TITLE;
    // Only counted when it can change the choice: the file is read once per game end.
    bool skip_title = (gen[GEN_OPTION_BITS] >> OPT_SKIP_TITLE) & 1;
    int slots = skip_title ? count_save_slots(save_file) : 0;
    return game_end_choice(gen[GEN_OPTION_BITS], reset_flag, quit_flag, slots);
  }
  std::swap(view_page, draw_page);
  trace_step("page_present");
  page_present(view_page);
  // A value of 1 fades in now that the new frame is presented. A value of 2, as set after a random
  // battle, drops to 1 here and fades in one tick later.
  if (fade_in_pending == 1 && dead_flag == 0) {
    fade_in_pending = 0;
    trace_step("fade_in");
    fade_in();
    poll_keys();
  } else if (fade_in_pending > 1) {
    --fade_in_pending;
  }
  trace_step("dowait");
  dowait();
  return TICK_GO_ON;
}

TickResult tick_loop() {
  for (;;) {
    TickResult r = play_tick();
    if (r != TICK_GO_ON) return r;
  }
}
