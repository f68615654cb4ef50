// The equipment screen's keys and drawing.
#include "menus/equip_screen.h"

#include <algorithm>
#include <string>

#include "data/general_data.h"
#include "data/names.h"
#include "data/uicolors.h"
#include "data/util.h"
#include "gfx/audio/audio.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "game/world/tag_caches.h"
#include "menus/equip_lists.h"
#include "menus/hero_picker.h"
#include "menus/modal_screen.h"

namespace {

// Everything one visit to the screen needs; the texts are read once on opening. tog flips between
// 0 and 1 each frame and picks one of two neighbouring colours, which makes the selection flash.
struct EquipScreen {
  EquipMenuState state;
  std::string slot_names[EQUIP_SLOTS];
  std::string remove_text, exit_text;
  ModalPages pages;
  int tog = 0;
};

int ui(int entry) { return uicolors[entry]; }

// The slot column's seven entries: what each slot holds, then the two commands.
std::string column_entry(const EquipScreen& s, int j) {
  if (j < EQUIP_SLOTS) return s.state.equipped[j];
  return j == EQUIP_REMOVE ? s.remove_text : s.exit_text;
}

// Enters mode 1 only if there is something to choose or to take off; otherwise the key does
// nothing visible. The cursor is set to 0 before the preview, which is computed from it.
void open_item_list(EquipScreen& s) {
  EquipMenuState& st = s.state;
  const int e = st.slot_cursor;
  if (st.lists[e].count > 0 || hero_equipment[st.hero][e] > 0) {
    st.mode = 1;
    st.item_cursor = st.item_top = 0;
    preview_equip_stats(st);
    play_menu_sound(gen[GEN_SFX_ACCEPT]);
  }
  update_item_tags();
}

// Mode 0's keys; false when the screen is left.
bool slot_keys(EquipScreen& s) {
  EquipMenuState& st = s.state;
  if (control_pressed(CTL_CANCEL)) {
    // Both keys are cleared so that the press that leaves this screen is not still set for the
    // caller.
    control_state[CTL_USE] = control_state[CTL_CANCEL] = 0;
    return false;
  }
  if (control_pressed(CTL_LEFT) || control_pressed(CTL_RIGHT)) {
    // The slot cursor stays where it is, but the lists belong to one hero and have to be rebuilt.
    // The preview needs no reset, as each way out of mode 1 has already zeroed it.
    st.hero = next_active_hero(st.hero, control_pressed(CTL_LEFT) ? -1 : 1);
    build_equip_lists(st);
    play_menu_sound(gen[GEN_SFX_CURSOR]);
  }
  if (control_pressed(CTL_UP) || control_pressed(CTL_DOWN)) {
    // The cursor runs through seven positions and wraps: Up from 0 lands on 6, the exit entry.
    st.slot_cursor = wrapstep(st.slot_cursor, 0, EQUIP_EXIT, control_pressed(CTL_UP) ? -1 : 1);
    play_menu_sound(gen[GEN_SFX_CURSOR]);
  }
  if (!control_pressed(CTL_USE)) return true;
  if (st.slot_cursor < EQUIP_SLOTS) {
    open_item_list(s);
  } else if (st.slot_cursor == EQUIP_REMOVE) {
    play_menu_sound(gen[GEN_SFX_CANCEL]);
    // Empties all five slots first and rebuilds once afterwards, so the default weapon passed in
    // is the same for each slot.
    for (int e = 0; e < EQUIP_SLOTS; ++e) unequip_slot(st.hero, e, st.default_weapon, true);
    build_equip_lists(st);
    update_item_tags();
  } else {
    control_state[CTL_USE] = 0;
    return false;
  }
  return true;
}

// Mode 1's keys over the n fitting items and the taking-off position n.
void item_keys(EquipScreen& s) {
  EquipMenuState& st = s.state;
  const int n = st.lists[st.slot_cursor].count;
  if (control_pressed(CTL_CANCEL)) {
    // Cancel only goes back to the slot column; the screen itself can be left from mode 0 alone.
    st.mode = 0;
    std::fill_n(st.preview, HERO_STATS, 0);
    play_menu_sound(gen[GEN_SFX_CANCEL]);
    return;
  }
  if (control_pressed(CTL_UP)) {
    st.item_cursor = std::max(st.item_cursor - 1, 0);
    // The cursor moves one row at a time, so shifting the top by one is enough to keep it in view.
    if (st.item_cursor < st.item_top) --st.item_top;
    preview_equip_stats(st);
    play_menu_sound(gen[GEN_SFX_CURSOR]);
  }
  if (control_pressed(CTL_DOWN)) {
    st.item_cursor = std::min(st.item_cursor + 1, n);
    // The page shows rows item_top to item_top + 17: with the top at 0, moving to row 18 makes the
    // top 1.
    if (st.item_cursor > st.item_top + EQUIP_PAGE_SIZE) ++st.item_top;
    preview_equip_stats(st);
    play_menu_sound(gen[GEN_SFX_CURSOR]);
  }
  if (!control_pressed(CTL_USE)) return;
  // Position n lies past the last item and means taking the slot's item off; it must be tested
  // first, because slots[n] is not a fitting item.
  if (st.item_cursor >= n) {
    unequip_slot(st.hero, st.slot_cursor, st.default_weapon, true);
    reset_equip_lists(st);
    play_menu_sound(gen[GEN_SFX_CANCEL]);
  } else {
    // Two steps lead to the item: the cursor picks a list entry, the entry is an inventory index.
    // One is added because equipping expects id + 1.
    equip_chosen_item(inventory[st.lists[st.slot_cursor].slots[st.item_cursor]].item_id + 1, st);
    play_menu_sound(gen[GEN_SFX_ACCEPT]);
  }
}

void draw_stats(const EquipScreen& s, int page) {
  const EquipMenuState& st = s.state;
  for (int k = 0; k < HERO_STATS; ++k) {
    const int y = k * 10 + 42, p = st.preview[k];
    std::string name = stat_names[k];
    if (p > 0) name += "+" + std::to_string(p);
    if (p < 0) name += std::to_string(p);
    text_draw_edged(name, 20, y, ui(UI_CAPTION), page);
    // The sum is made in 64 bits so that it cannot overflow. The cap is applied again to the
    // total: a maximum of 95 with +10 and a cap of 99 shows "+10" by the name but 99 as the value.
    int64_t value = int64_t{hero_stats[st.hero][STAT_MAX][k]} + p;
    const int cap = gen[GEN_STAT_CAP + k];
    if (cap > 0) value = std::min<int64_t>(value, cap);
    const std::string text = std::to_string(value);
    // A loss is drawn in the disabled colour, a gain flashes, and an unchanged stat looks plain.
    const int colour = p < 0 ? ui(UI_DISABLED) : (p > 0 ? ui(UI_SELECTED + s.tog) : ui(UI_CAPTION));
    // Right-aligned at x 148 with 8 pixels a character, so "120" starts at 124.
    text_draw_edged(text, 148 - 8 * static_cast<int>(text.size()), y, colour, page);
  }
}

void draw_slot_column(const EquipScreen& s, int page) {
  const EquipMenuState& st = s.state;
  for (int j = 0; j <= EQUIP_EXIT; ++j) {
    const bool slot = j < EQUIP_SLOTS;
    const bool empty_list = slot && st.lists[j].count == 0;
    int fg = ui(UI_CAPTION), bg = ui(UI_HIGHLIGHT);
    // A slot with nothing to put in and nothing to take off blends into the box background.
    if (empty_list && hero_equipment[st.hero][j] == 0) bg = ui(UI_BOX_BACKGROUND0);
    // The cursor's colours replace the ones above. They flash only if the entry has fitting items
    // or is a command, so a steady highlight tells the player that the list is empty.
    if (j == st.slot_cursor) {
      fg = empty_list ? ui(UI_SELECTED) : ui(UI_SELECTED + s.tog);
      bg = empty_list ? ui(UI_HIGHLIGHT + 1) : ui(UI_HIGHLIGHT + s.tog);
    }
    text_colour(fg, bg);
    text_draw(column_entry(s, j), 204, j * 9 + 45, page);
  }
  // The two commands have no slot name, and reading slot_names for them would run past the array.
  if (st.slot_cursor < EQUIP_SLOTS) {
    const std::string& name = s.slot_names[st.slot_cursor];
    const int len = static_cast<int>(name.size());
    centerbox(236, 22, 8 * len + 16, 16, 4, page);
    text_draw_edged(name, 236 - 4 * len, 17, ui(UI_TEXT), page);
  }
}

void draw_item_list(const EquipScreen& s, int page) {
  const EquipMenuState& st = s.state;
  const EquipList& list = st.lists[st.slot_cursor];
  centerbox(236, 100, 96, 152, 4, page);
  // The bound includes list.count, the extra row for taking off. With 20 items and the top at 3,
  // rows 3 to 20 are drawn and row 20 is that one.
  for (int j = st.item_top; j <= std::min(st.item_top + EQUIP_PAGE_SIZE, list.count); ++j) {
    if (j == st.item_cursor) text_colour(ui(UI_SELECTED + s.tog), ui(UI_HIGHLIGHT + 1));
    else text_colour(ui(UI_CAPTION), 0);
    // In the weapon slot the extra row names the default weapon, matching what the preview
    // compares there.
    std::string text = j < list.count ? inventory[list.slots[j]].text
                                      : (st.slot_cursor == 0 ? st.default_name : st.nothing_text);
    text_draw(text, 192, (j - st.item_top) * 8 + 28, page);
  }
}

void draw_equip_screen(const EquipScreen& s) {
  const int page = s.pages.screen;
  const EquipMenuState& st = s.state;
  // The large translucent box goes first, as the others lie on top of it.
  centerbox_translucent(160, 100, 304, 184, 1, page);
  centerbox(84, 18, 140, 16, 4, page);
  centerbox(84, 102, 140, 130, 4, page);
  centerbox(236, 75, 80, 78, 4, page);
  const std::string& name = hero_names[st.hero];
  text_draw_edged(name, 84 - 4 * static_cast<int>(name.size()), 13, ui(UI_TEXT), page);
  draw_stats(s, page);
  if (st.mode == 0) draw_slot_column(s, page);
  else draw_item_list(s, page);
}

}  // namespace

// Sets up the state, then loops: keys by mode, drawing, presenting, waiting. The slot reference is
// never written, so moving to another hero stays inside the screen.
void equip_screen(int& slot) {
  if (slot < 0 || slot >= ACTIVE_SLOTS || party_slots[slot] == 0) return;
  EquipScreen s;
  s.state.hero = slot;
  s.slot_names[0] = read_global_string(38, "Weapon", 10);
  for (int e = 1; e < EQUIP_SLOTS; ++e) s.slot_names[e] = read_global_string(24 + e, "Armor " + std::to_string(e), 10);
  s.remove_text = padtowidth(read_global_string(39, "-REMOVE-", 8), " ", 8);
  s.exit_text = padtowidth(read_global_string(40, "-EXIT-", 8), " ", 8);
  s.state.nothing_text = padtowidth(read_global_string(110, "Nothing", 10), " ", 11);
  build_equip_lists(s.state);
  // Without pages the screen gives up before any sound is played or any item is moved.
  if (!open_modal_pages(s.pages)) return;
  play_menu_sound(gen[GEN_SFX_ACCEPT]);
  poll_keys();
  for (;;) {
    modal_frame_input();
    s.tog ^= 1;
    if (s.state.mode == 0) {
      // Leaving breaks out before drawing, so the closing code follows directly on the key.
      if (!slot_keys(s)) break;
    } else {
      item_keys(s);
    }
    draw_equip_screen(s);
    present_modal_frame(s.pages);
    dowait();
  }
  close_modal_pages(s.pages);
  play_menu_sound(gen[GEN_SFX_CANCEL]);
  update_item_tags();
}
