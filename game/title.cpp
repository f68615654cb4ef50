#include "game/title.h"
#include "game/world/shown_value.h"

#include <array>

#include "battle/battle.h"
#include "data/bitset.h"
#include "data/debug_log.h"
#include "data/general_data.h"
#include "data/game_paths.h"
#include "data/records.h"
#include "game/debug_keys.h"
#include "game/tick.h"
#include "gfx/audio/audio.h"
#include "gfx/screen_fades.h"
#include "data/uicolors.h"
#include "game/call_trace.h"
#include "game/world/current_map.h"
#include "game/hero_movement.h"
#include "game/map_entry.h"
#include "game/new_game_reset.h"
#include "game/npc_use.h"
#include "game/world/party.h"
#include "data/tags.h"
#include "game/world/tag_caches.h"
#include "game/world/textbox_state.h"
#include "game/world/working_files.h"
#include "gfx/controls.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/palette.h"
#include "gfx/sprite_cache.h"
#include "gfx/timing.h"
#include "menus/menu_services.h"
#include "menus/saved_games.h"
#include "script/commands/audio_palette_commands.h"
#include "script/script_services.h"
#include "game/world/walls.h"

int chosen_slot = 0;
std::string menus_file;
std::string menuitem_file;

void title_reset() {
  chosen_slot = 0;
  menus_file.clear();
  menuitem_file.clear();
}

TitlePlan title_plan(int option_bits, int reset) {
  TitlePlan p;
  bool skip_title = (option_bits >> OPT_SKIP_TITLE) & 1;
  bool skip_load = (option_bits >> OPT_SKIP_LOAD_MENU) & 1;
  p.show_title = !skip_title && reset == 0;
  p.load_menu_after_title = p.show_title && !skip_load;
  p.load_menu_alone = !p.show_title && !skip_load && reset == 0;
  return p;
}

void reset_plotstring_colors() {
  text_colour(uicolors[UI_TEXT], 0);
  for (PlotString& s : plotstrings) s.colour = uicolors[UI_TEXT];
}

// Keys that were down when the title appeared (a key held through the quit
// prompt's walk) answer it only once pressed anew: until they are let go or
// pressed again they read as up, to the controls too.
using HeldKeys = std::array<bool, 128>;

static HeldKeys keys_down_now() {
  HeldKeys held{};
  for (int k = 0; k < 128; ++k) held[static_cast<size_t>(k)] = key_table[k] & 1;
  return held;
}

static void hide_keys_held_since(HeldKeys& held) {
  for (int k = 0; k < 128; ++k) {
    bool& h = held[static_cast<size_t>(k)];
    if (!h) continue;
    const int bits = key_table[k];
    if (!(bits & 1) || (bits & 6))
      h = false;  // let go, or pressed again since the last poll
    else
      key_clear(k);
  }
}

// True when the key leaves the title: scancodes 2 to 88 but the lock keys.
static bool title_key_pressed() {
  for (int k = 2; k <= 88; ++k) {
    if (k == SC_NUMLOCK || k == SC_CAPSLOCK) continue;
    if (key_state(k) > 1) return true;
  }
  return false;
}

// A pressed joystick button leaves the title; the calibration is read again.
static bool title_joystick_pressed() {
  for (int j = 0; j <= 1; ++j) {
    joystick_available[j] = joystick_read(joystick_config, j);
    if (!joystick_available[j]) continue;
    if (joystick_config[JOY_BUTTON1] == 0 || joystick_config[JOY_BUTTON2] == 0) {
      joystick_config[JOY_BUTTON1] = joystick_config[JOY_BUTTON2] = -1;
      read_joyset();
      joystick_config[JOY_BUTTON1] = joystick_config[JOY_BUTTON2] = -1;
      return true;
    }
    joystick_available[j] = 0;
  }
  return false;
}

int title_screen() {
  Frame* backdrop = page_frame(3, "title_screen");
  if (backdrop) loadpage(game_lump(".mxs"), gen[GEN_TITLE_BACKDROP], backdrop);
  int fade_counter = 2;
  if (gen[GEN_TITLE_SONG] > 0) change_song(gen[GEN_TITLE_SONG] - 1);
  poll_keys();
  HeldKeys held = keys_down_now();
  for (;;) {
    setwait(tick_ms, 0);
    poll_keys();
    hide_keys_held_since(held);
    readcontrols();
    if (control_state[CTL_CANCEL] > 1) return 0;
    if (control_state[CTL_USE] > 1) return -1;
    if (title_key_pressed()) return -1;
    if (title_joystick_pressed()) return -1;
    std::swap(view_page, draw_page);
    page_present(view_page);
    page_copy(3, draw_page);
    if (fade_counter == 1) {
      fade_in();
      fade_counter = 0;
    } else if (fade_counter > 1) {
      --fade_counter;
    }
    dowait();
  }
}

int count_save_slots(const std::string& file) {
  record_buffer_setup(record_buffer, 30000, -1);
  int count = 0;
  for (int n = 0; n <= 3; ++n) {
    record_buffer[0] = 0;  // a missing file or record reads as no game
    record_buffer_load(file, 2 * n, -1);
    if (record_buffer[0] == 3) ++count;
  }
  return count;
}

bool slot_holds_saved_game(int slot) {
  const int version = save_slot_word(slot);
  return version == 2 || version == 3;
}

void after_load_game() {
  trace_step("load_sav_slot");
  load_sav_slot(chosen_slot);
  // The map in memory is the loaded game's: the map left before must not be
  // remembered with its NPCs and tiles.
  current_map.previous_map = -1;
  reset_plotstring_colors();
  if (gen[GEN_LOADGAME_SCRIPT] > 0) {
    trace_step("start_script loadgame");
    if (start_script(gen[GEN_LOADGAME_SCRIPT], current_script_index + 1, true, "loadgame", 1) == 1) {
      if (chosen_slot == 32) chosen_slot = -1;
      set_script_arg(0, chosen_slot);
    }
  }
  current_map.reentry = -1;
}

// Steps 1 to 8: the per-game state back to its start.
static void reset_for_title() {
  // Every game, new or loaded, begins from a clean state, also the first of a run.
  reset_game_state(shown_value_text);
  trace_step("loadpalette");
  loadpalette(master_palette, gen[GEN_MASTER_PALETTE]);
  LoadUIColors(uicolors, gen[GEN_MASTER_PALETTE]);
  reset_plotstring_colors();
  trace_step("reset_party_positions");
  reset_party_positions();
  init_current_map();
  dead_flag = 0;
  quit_flag = 0;
  last_formation = -1;
  script_debug_mode = 0;
  menus_file = working_lump("menus.bin");
  menuitem_file = working_lump("menuitem.bin");
  trace_step("copy_enemy_formation_tmp");
  copy_enemy_formation_tmp();
  deferred_textbox = deferred_door = deferred_battle = deferred_teleport = deferred_usenpc = 0;
  deferred_loadgame = 0;
  textbox_state.choice = 0;
  textbox_state.shown = 0;
  textbox_state.fully_shown = 0;
  textbox_state.lines_shown = 0;
  textbox_state.box_id = -1;
  used_npc = -1;
  chosen_slot = -1;
  // The legacy sound slots a script filled belong to that game alone.
  legacy_sounds_reset();
}

TitleResult title_pass() {
  reset_for_title();
  TitlePlan plan = title_plan(gen[GEN_OPTION_BITS], reset_flag);
  if (plan.show_title) {
    trace_step("title_screen");
    if (title_screen() == 0) return TITLE_LEAVE;
    if (plan.load_menu_after_title) {
      trace_step("save_slot_menu 1");
      chosen_slot = save_slot_menu(LOAD_MODE);
    }
  } else {
    trace_step("read_joyset");
    read_joyset();
    if (plan.load_menu_alone) {
      if (gen[GEN_TITLE_SONG] > 0) change_song(gen[GEN_TITLE_SONG] - 1);
      trace_step("save_slot_menu 2");
      chosen_slot = save_slot_menu(LOAD_MODE_BLANK);
    }
  }
  reset_flag = 0;
  stop_song();
  fade_out(0, 0, 0);
  if (chosen_slot == -2) return TITLE_LEAVE;
  if (chosen_slot >= 0 && !slot_holds_saved_game(chosen_slot)) {
    debug("title_pass: slot " + std::to_string(chosen_slot) + " holds no saved game; a new game starts");
    chosen_slot = -1;
  }
  if (chosen_slot >= 0) {
    after_load_game();
    trace_step("enter_map");
    enter_map(0, -1);
  } else {
    page_clear(0, -1);
    page_clear(1, -1);
    trace_step("add_hero");
    add_hero(1, 0, -1);
    if (gen[GEN_NEWGAME_SCRIPT] > 0) {
      trace_step("start_script newgame");
      start_script(gen[GEN_NEWGAME_SCRIPT], current_script_index + 1, true, "newgame", 1);
    }
    trace_step("enter_map");
    enter_map(0, 0);
  }
  trace_step("load_tag_caches");
  load_tag_caches();
  update_hero_tags();
  // The map entry above updated item tags before their table was loaded: the
  // leader's default weapon would stay untagged until the next map.
  update_item_tags();
  fade_in_pending = 1;
  step_check_pending = true;
  tag_debugger_on = 0;
  npc_debug_on = 0;
  walk_through_walls = 0;
  trace_step("move_heroes");
  move_heroes();
  poll_keys();
  return TITLE_PLAY;
}
