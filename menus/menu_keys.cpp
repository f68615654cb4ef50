// The per-tick upkeep of open menus, the top menu's keys and what activating an
// item does.
#include <algorithm>
#include <cstdint>

#include "data/general_data.h"
#include "data/names.h"
#include "data/tags.h"
#include "gfx/audio/audio.h"
#include "gfx/controls.h"
#include "gfx/input.h"
#include "gfx/list_keys.h"
#include "menus/menu_hooks.h"
#include "menus/menu_services.h"
#include "menus/menu_stack.h"
#include "script/script_services.h"
#include "game/world/caterpillar.h"
#include "game/world/game_flags.h"
#include "game/world/map_properties.h"
#include "game/world/npc_state.h"
#include "game/world/party.h"
#include "game/world/tag_caches.h"

namespace {

constexpr int SC_HOME = 71;
constexpr int SC_END = 79;
constexpr int MAX_VOLUME = 15;
constexpr int SAVE_MODE = 0;
constexpr int LOAD_MODE = 1;

// A state must be above 1, a new press or a repeat, so a control merely held down does not act on
// every tick.
bool pressed(int control) { return control_state[control] > 1; }
bool key_pressed(int key) { return key_state(key) > 1; }

// After the party or inventory may have changed.
void refresh_tags() {
  update_hero_tags();
  update_item_tags();
  update_npc_visibility();
}

// Both tag conditions must hold. Beyond them, a caption of subtype 1 can never be selected, and
// the plain map and save items follow the current map's settings, which their _ALWAYS variants
// skip.
bool computed_disabled(const MenuDefItem& item) {
  if (!check_tag(item.Tag1, -1) || !check_tag(item.Tag2, -1)) return true;
  if (item.Type == MI_CAPTION && item.Subtype == 1) return true;
  if (item.Type == MI_SPECIAL && item.Subtype == SPECIAL_MAP && !gmap[GMAP_MENU_MAP]) return true;
  if (item.Type == MI_SPECIAL && item.Subtype == SPECIAL_SAVE && !gmap[GMAP_MENU_SAVE]) return true;
  return false;
}

// Compares pointers, so it finds this very item and not one with equal contents.
int index_of(const MenuDef& menu, const MenuDefItem* item) {
  auto at = std::find(menu.Items.begin(), menu.Items.end(), item);
  return at == menu.Items.end() ? -1 : static_cast<int>(at - menu.Items.begin());
}

// The cursor's item was hidden: the next shown item in list order, else the
// last shown one, else none.
int shown_cursor_after(const MenuDef& menu, const MenuDefItem* hidden) {
  // Follows the links of ItemList, not the order of Items, which the caller has just sorted. With
  // A, B, C in the list and B hidden, the answer is C's index in Items; with C hidden too, it is
  // that of the last shown entry of Items.
  for (void* p = list_link(menu.ItemList, const_cast<MenuDefItem*>(hidden))->next; p;
       p = list_link(menu.ItemList, p)->next)
    if (!menu_item_hidden(*static_cast<MenuDefItem*>(p))) return index_of(menu, static_cast<MenuDefItem*>(p));
  for (int i = static_cast<int>(menu.Items.size()) - 1; i >= 0; --i)
    if (!menu_item_hidden(*menu.Items[static_cast<size_t>(i)])) return i;
  return -1;
}

// Recomputes every item first; the sorting, the cursor check and the rebuild request happen only
// when at least one item's state changed.
void update_menu(MenuDef& menu, MenuState& state) {
  bool changed = false;
  for (MenuDefItem* item : menu.Items) {
    int was = item->Disabled;
    item->Disabled = computed_disabled(*item) ? -1 : 0;
    if (item->Disabled != was) changed = true;
  }
  if (!changed) return;
  // Taken before the sort, because afterwards the same index may hold another item.
  const MenuDefItem* under = state.cursor >= 0 && state.cursor < static_cast<int>(menu.Items.size())
                                 ? menu.Items[static_cast<size_t>(state.cursor)]
                                 : nullptr;
  SortMenuItems(menu);
  if (under && menu_item_hidden(*under)) state.cursor = shown_cursor_after(menu, under);
  state.need_update = -1;
}

// A hero's screen behind the hero picker.
bool picked_hero_screen(int prompt_id, const char* prompt, void (*screen)(int& slot)) {
  int always = 0;
  int slot = pick_hero(read_global_string(prompt_id, prompt, 20), always);
  // A negative slot means no hero was picked: the screen stays closed, and false spares the caller
  // the tag refresh.
  if (slot < 0) return false;
  screen(slot);
  return true;
}

// What an activated item does last, after its tags and its closing: the
// sub-menu it opens, the text box it shows.
struct ItemFollowUp {
  bool open_submenu = false;
  int submenu = -1;
  int textbox = 0;  // 0 none
};

void follow_up(const ItemFollowUp& then) {
  // Passing false brings an already open copy of the sub-menu forward instead of opening a second
  // one.
  if (then.open_submenu) add_menu(then.submenu, false);
  if (then.textbox > 0) menu_hooks.show_textbox(then.textbox);
}

// The result tells whether the item counts as activated, so that its tags and closing follow. A
// cancelled screen still counts; the volume item does not, since left and right work it through
// volume_keys.
bool activate_special(int code, ItemFollowUp& then) {
  bool ran = false;
  switch (code) {
    case SPECIAL_ITEMS: {
      int box = items_menu();
      // A positive result is a text box to show. The menu closes now, but the box waits in the
      // follow-up until the item's tags have been applied.
      if (box > 0) {
        remove_menu(topmenu);
        then.textbox = box;
      }
      break;
    }
    case SPECIAL_SPELLS:
      ran = picked_hero_screen(106, "Whose Spells?", [](int& slot) { spells_menu(slot); });
      break;
    case SPECIAL_STATUS: ran = picked_hero_screen(104, "Whose Status?", status_screen); break;
    case SPECIAL_EQUIP: ran = picked_hero_screen(108, "Equip Whom?", equip_screen); break;
    case SPECIAL_ORDER:
    case SPECIAL_TEAM:
    case SPECIAL_ORDER_OR_TEAM: {
      int mode = code == SPECIAL_ORDER ? 0 : 1;
      // The combined item takes its mode from a single bit, so the result is 0 or 1 like the fixed
      // modes.
      if (code == SPECIAL_ORDER_OR_TEAM) mode = (gen[GEN_OPTION_BITS] >> OPT_TEAM_NOT_ORDER) & 1;
      team_menu(mode);
      ran = true;
      break;
    }
    case SPECIAL_MAP:
    case SPECIAL_MAP_ALWAYS: {
      map_overview(caterpillar_x[0], caterpillar_y[0]);
      break;
    }
    case SPECIAL_SAVE:
    case SPECIAL_SAVE_ALWAYS: {
      int slot = save_slot_menu(SAVE_MODE);
      if (slot >= 0) save_sav_slot(slot);
      break;
    }
    case SPECIAL_LOAD: {
      int slot = save_slot_menu(LOAD_MODE);
      if (slot >= 0) {
        // Stored as slot plus one: slot 0 becomes 1 and slot 3 becomes 4, so the reader has to
        // subtract one again.
        deferred_loadgame = slot + 1;  // the main loop loads it at the end of the tick
        close_all_menus();
      }
      break;
    }
    case SPECIAL_QUIT:
      play_menu_sound(gen[GEN_SFX_ACCEPT]);
      menu_hooks.quit_prompt();
      break;
    case SPECIAL_VOLUME: return false;
    default: break;
  }
  if (ran) refresh_tags();
  return true;
}

// Moves the volume one step per press and stops at 0 and 15. At 15 another press of right changes
// nothing, and song_setvolume is not called.
void volume_keys() {
  const int before = music_volume;
  if (pressed(CTL_LEFT)) music_volume = std::max(music_volume - 1, 0);
  if (pressed(CTL_RIGHT)) music_volume = std::min(music_volume + 1, MAX_VOLUME);
  if (music_volume != before) song_setvolume(music_volume);
}

// Sub-menus and text boxes are only noted in the follow-up here, so that the caller can apply tags
// and close the menu before they open.
bool activate_item(const MenuDefItem& item, bool newcall, ItemFollowUp& then) {
  switch (item.Type) {
    case MI_CAPTION: return item.Subtype != 1;
    case MI_SPECIAL: return activate_special(item.Subtype, then);
    case MI_SUBMENU:
      then.open_submenu = true;
      then.submenu = item.Subtype;
      return true;
    case MI_TEXTBOX:
      then.textbox = item.Subtype;
      return true;
    case MI_SCRIPT: {
      // What the script is given follows the top menu, whichever menu the item is in.
      const bool gameplay = menus_allow_gameplay();
      // Arguments are set only when start_script returns 1: the item's handle if the top menu lets
      // the game run, otherwise the item's extra values.
      if (start_script(item.Subtype, current_script_index + 1, newcall, "menuitem", 1) == 1) {
        if (gameplay) {
          set_script_arg(0, item.Handle);
        } else {
          for (int i = 0; i < MENU_ITEM_EXTRAS; ++i) set_script_arg(i, item.Extra[i]);
        }
      }
      return true;
    }
    default: return true;
  }
}

}  // namespace

void update_menu_items() {
  // Menus below the top are updated too, since a tag change can disable items in any of them.
  for (int i = 0; i <= topmenu; ++i) update_menu(menu_stack[static_cast<size_t>(i)], menu_states[static_cast<size_t>(i)]);
}

// The page spans rows top to top + size, so size is one less than the rows it holds. With size 4
// and top 0, moving the cursor from 4 to 5 gives max(min(0, 5), 5 - 4) = 1, a scroll of one row.
bool player_menu_cursor_keys(MenuState& state) {
  const int old_cursor = state.cursor, old_top = state.top;
  if (pressed(CTL_UP)) state.cursor = state.cursor <= state.first ? state.last : state.cursor - 1;
  if (pressed(CTL_DOWN)) state.cursor = state.cursor >= state.last ? state.first : state.cursor + 1;
  // The sums are done in 64 bits so that a large size cannot overflow. With last 9, size 4 and the
  // cursor on 8, Page Down gives min(12, 9) = 9.
  if (key_pressed(SC_PAGEUP)) state.cursor = static_cast<int>(std::max<int64_t>(int64_t{state.cursor} - state.size, state.first));
  if (key_pressed(SC_PAGEDOWN)) state.cursor = static_cast<int>(std::min<int64_t>(int64_t{state.cursor} + state.size, state.last));
  if (key_pressed(SC_HOME)) state.cursor = state.first;
  if (key_pressed(SC_END)) state.cursor = state.last;
  // The upper bound first: the cursor stays on the page.
  state.top = static_cast<int>(std::max<int64_t>(std::min(state.top, state.cursor), int64_t{state.cursor} - state.size));
  return state.cursor != old_cursor || state.top != old_top;
}

int menu_state_keys(MenuState& state) {
  return menu_cursor_keys(state.cursor, state.top, state.first, state.last, state.size);
}

// Handles cursor, cancel, use and volume in that order, then the item's tags, its closing and its
// follow-up. Cancel ends the call, so the same tick never also uses an item.
void player_menu_keys() {
  if (topmenu < 0) return;
  MenuDef& menu = menu_stack[static_cast<size_t>(topmenu)];
  MenuState& state = menu_states[static_cast<size_t>(topmenu)];
  // Either condition skips the cancel key as well, so such a menu has to be closed in some other
  // way.
  if (menu.NoPlayerKeys || state.last == -1) return;
  // Kept for the closing below: slots shift when activation opens, closes or reorders menus, but
  // the handle stays with its menu.
  const int handle = menu.Handle;
  if (player_menu_cursor_keys(state)) play_menu_sound(gen[GEN_SFX_CURSOR]);
  if (pressed(CTL_CANCEL) && !menu.CancelDisabled) {
    // The press is cleared so that code running later in the tick does not act on it again.
    control_state[CTL_CANCEL] = 0;
    poll_keys();
    remove_menu(topmenu);
    play_menu_sound(gen[GEN_SFX_CANCEL]);
    // Closing the menu may have advanced a text box, so the party's state and the tags are worked
    // out afresh.
    dead_flag = party_all_dead();
    refresh_tags();
    return;
  }
  // The cursor is -1 when shown_cursor_after found every item hidden.
  if (state.cursor < 0 || state.cursor >= static_cast<int>(menu.Items.size())) return;
  // A copy: activating may close the menu or move the stack.
  const MenuDefItem item = *menu.Items[static_cast<size_t>(state.cursor)];
  if (item.Disabled) return;
  bool result = false;
  ItemFollowUp then;
  if (pressed(CTL_USE)) result = activate_item(item, true, then);
  if (item.Type == MI_SPECIAL && item.Subtype == SPECIAL_VOLUME) volume_keys();
  if (!result) return;
  apply_tag_effect(item.SetTag);
  // A ToggleTag of 0 or 1 toggles nothing.
  if (item.ToggleTag > 1) set_tag(item.ToggleTag, !tag_is_set(item.ToggleTag));
  if (item.CloseWhenSelected) {
    // Looked up again because activation may have moved the menu or already closed it, as the
    // items screen does when it returns a text box; -1 then leaves the stack alone.
    int slot = find_menu_by_handle(handle);
    if (slot >= 0) remove_menu(slot);
    control_state[CTL_USE] = 0;
    poll_keys();
  }
  follow_up(then);
}

// Runs only the action and its follow-up. The Disabled check, the item's tags and
// CloseWhenSelected are handled in player_menu_keys.
bool activate_menu_item(MenuDef& /*menu*/, const MenuDefItem& item, bool newcall) {
  ItemFollowUp then;
  bool result = activate_item(item, newcall, then);
  follow_up(then);
  return result;
}

