// Advancing and closing a text box: its effects in their fixed order, the hero
// effects, and clearing the box without effects.
#include <algorithm>
#include <iterator>

#include "battle/battle.h"
#include "data/bitset.h"
#include "data/general_data.h"
#include "data/npcs.h"
#include "data/tags.h"
#include "data/util.h"
#include "game/world/current_map.h"
#include "game/doors_in_play.h"
#include "game/hero_movement.h"
#include "game/world/inventory.h"
#include "game/map_entry.h"
#include "game/world/map_properties.h"
#include "game/npc_movement.h"
#include "game/npc_use.h"
#include "game/world/party.h"
#include "game/world/tag_caches.h"
#include "game/textbox_show.h"
#include "game/world/textbox_state.h"
#include "game/tick.h"
#include "game/world/walkabouts.h"
#include "game/world/walls.h"
#include "game/world/working_files.h"
#include "gfx/audio/audio.h"
#include "gfx/controls.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/screen_fades.h"
#include "menus/menu_services.h"
#include "script/script_services.h"
#include "game/world/money.h"

namespace {

constexpr int CLEARED_CONTROLS = 8;  // controls 0..7

// Every condition of a box is tested with default 0: a condition of 0 never holds.
bool holds(int condition) { return check_tag(condition, 0) != 0; }

void restore_music(const TextboxState& st) {
  int music = gmap[GMAP_MUSIC];
  if (music > 0) {
    change_song(music - 1);
  } else if (music == 0) {
    stop_song();
  } else if (st.saved_song > -1) {
    change_song(st.saved_song);
  } else {
    stop_song();
  }
}

void fight(const TextBox& box) {
  dead_flag = 0;
  int formation = box.BattleFormation;
  current_map.last_battle_result = battle(formation, dead_flag);
  enter_map(-1, 0);
  current_map.battle_counter = randomnear(100, 60);
  fade_in_pending = 1;
}

// A shop, or an inn (negative) that heals when paid; Shop 0 heals for free.
void shop_or_inn(int shop) {
  int paid_choice = 0;
  if (shop > 0) {
    shop_menu(shop - 1, fade_in_pending, 0);
    reload_walkabout_sprites();
  } else if (shop < 0) {
    int page = page_new(320, 200);
    if (page >= 0) {
      page_copy(view_page, page);
      if (inn_screen(paid_choice, -shop, fade_in_pending, page)) {
        fade_out(0, 0, 80);
        fade_in_pending = 1;
      }
      page_free(page);
    } else {
      paid_choice = 1;  // no inn was shown, so nobody paid
    }
  }
  if (shop <= 0 && paid_choice == 0) restore_party_stats();
}

// A door that led nowhere still counts as a step in the leader's battle zone.
void use_box_door(int door) {
  use_door(door + 1);
  if (fade_in_pending == 0) {
    int zone = leader_battle_zone();
    if (zone > 0 && zone <= ZONE_RATE_COUNT)
      current_map.battle_counter = std::max(0, current_map.battle_counter - current_map.zone_rate_table[zone - 1]);
  }
  update_camera();
}

void close_box(const TextBox& box) {
  TextboxState& st = textbox_state;
  update_item_tags();
  reload_party_sprites();
  update_npc_visibility();
  if (used_npc >= 0 && used_npc < NPC_INSTANCE_COUNT && used_npc_old_dir != -1) {
    NPCInstance& npc = npc_instances[used_npc];
    const NPCType* def = npc_type_of(npc);
    if (def && def->facing == 1) npc.dir = used_npc_old_dir;
  }
  if (box.Backdrop > 0) {
    gen[GEN_TEXTBOX_BACKDROP] = 0;
    load_map_backdrop();
  }
  unload_sprite_with_palette(st.portrait);
  st.shown = 0;
  st.fully_shown = 0;
  used_npc = -1;
  st.box_id = -1;
  delete_textbox_slices(st);
  ClearTextBox(st.box);
  // The key that closed the box does not act again in this tick.
  poll_keys();
  std::fill(control_state, control_state + CLEARED_CONTROLS, 0);
}

// The active party is empty after a hero left it: the first hero of the reserve fills it.
void refill_active_party() {
  if (party_size(3) == 0) fill_empty_party();
}

void set_hero_lock(int hero, bool locked) {
  int slot = find_party_slot(hero, 0, PARTY_SLOTS - 1, 1);
  if (slot >= 0) setbit(hero_locks, 0, slot, locked ? 1 : 0);
}

}  // namespace

void advance_textbox() {
  TextboxState& st = textbox_state;
  // A copy: a battle, shop or next box may change the state the record lives in.
  const TextBox box = st.box;
  if (box.Backdrop > 0) {
    gen[GEN_TEXTBOX_BACKDROP] = 0;
    load_map_backdrop();
  }
  if (box.ChoicesEnabled) {
    play_menu_sound(gen[GEN_SFX_ACCEPT]);
    apply_tag_effect(box.ChoiceTag[std::clamp(st.choice, 0, 1)]);
  }
  if (box.RestoreMusic) restore_music(st);
  if (box.Sound > 0 && box.StopSoundOnClose) sfx_stop(box.Sound - 1);
  if (holds(box.MoneyCond))
    add_gold(box.Money);
  if (holds(box.BattleCond)) fight(box);
  if (holds(box.ItemCond)) {
    if (box.Item > 0) add_items(box.Item, 1);
    if (box.Item < 0) {
      int count = 1;
      delete_items(-box.Item, count);
    }
  }
  if (holds(box.ShopCond)) shop_or_inn(box.Shop);
  if (holds(box.HeroCond)) textbox_hero_effects(box);
  if (holds(box.DoorCond)) use_box_door(box.Door);
  if (holds(box.AfterCond)) {
    if (box.AfterBox >= 0) {
      int next = box.AfterBox;
      int talking = used_npc;
      // A shown box replaces this one; the talking NPC turns back when the chain ends.
      if (show_textbox(next)) return;
      used_npc = talking;  // nothing replaced this box: it closes as a last box does
    } else {
      start_script(-box.AfterBox, current_script_index + 1, true, "textbox", 1);
    }
  }
  close_box(box);
}

void textbox_hero_effects(const TextBox& box) {
  const int last = PARTY_SLOTS - 1;
  if (box.HeroAdd > 0) {
    int slot = find_party_slot(0, 0, last, 1);
    if (slot >= 0) {
      add_hero(box.HeroAdd, slot, -1);
      reload_party_sprites();
    }
  } else if (box.HeroAdd < 0 && party_size(last) > 1) {  // the last hero never leaves
    int slot = find_party_slot(-box.HeroAdd, 0, last, 1);
    if (slot >= 0) {
      party_slots[slot] = 0;
      refill_active_party();
    }
  }
  reload_party_sprites();
  if (box.HeroSwap > 0) {
    int slot = find_party_slot(box.HeroSwap, last, 0, -1);
    int free_active = find_party_slot(0, 0, ACTIVE_SLOTS - 1, 1);
    if (slot >= 0 && free_active >= 0) swap_party_slots(slot, free_active);
  } else if (box.HeroSwap < 0) {
    int slot = find_party_slot(-box.HeroSwap, 0, last, 1);
    if (slot >= 0) {
      int free_reserve = find_party_slot(0, last, ACTIVE_SLOTS, -1);
      if (free_reserve >= 0) swap_party_slots(slot, free_reserve);
      refill_active_party();
    }
  }
  if (box.HeroLock > 0) set_hero_lock(box.HeroLock, false);
  if (box.HeroLock < 0) set_hero_lock(-box.HeroLock, true);
}
