// The items screen's marks, keys, info line, sorting and the use of an item.
#include "menus/items_screen.h"

#include <algorithm>

#include "data/bitset.h"
#include "data/general_data.h"
#include "data/items.h"
#include "data/names.h"
#include "data/packed_strings.h"
#include "gfx/audio/audio.h"
#include "gfx/controls.h"
#include "gfx/input.h"
#include "gfx/screen_fades.h"
#include "menus/item_target.h"
#include "menus/modal_screen.h"
#include "game/world/inventory.h"

namespace {

constexpr int COMMANDS = 3;  // the commands' grid positions come before slot 0
constexpr int PAGE_STEP = 3 * ITEMS_PAGE_ROWS;  // Page Up and Down: 21 rows
// 62, the distance from the first position shown to the last: with top at -3 the page ends at slot
// 59.
constexpr int LAST_ON_PAGE = PAGE_STEP - 1;
constexpr int USED_UP = 1, NOT_DISCARDED = 2;  // item word 73
using ItemRecord = std::array<int, ITEM_WORDS>;

bool key_pressed(int key) { return key_state(key) > 1; }
void sound(int gen_word) { play_menu_sound(gen[gen_word]); }
void set_mark(ItemMarks& marks, int p, bool on) { setbit(marks, 0, p + COMMANDS, on ? 1 : 0); }

ItemRecord item_record(int slot) {
  ItemRecord w{};
  loaditemdata(w, inventory[slot].item_id);
  return w;
}

// One used up from the slot (when the item is used up by use), its mark gone with the last.
void consume(int slot, const ItemRecord& w, ItemMarks& usable) {
  if (w[ITEM_USE_RULE] != USED_UP) return;
  if (use_up_item(slot)) set_mark(usable, slot, false);
}

// Throws away the whole stack, not one item. The caller has checked that a slot is held and is not
// marked no_discard, so only the usable mark needs clearing. The held position is reset after the
// slot refresh and the mark, which still index by it.
void trash(ItemsMenuState& st, ItemMarks& usable) {
  InventoryEntry& e = inventory[st.held];
  if (e.used) sound(GEN_SFX_ACCEPT);
  e.used = e.item_id = e.num = 0;
  refresh_inventory_slot(st.held);
  set_mark(usable, st.held, false);
  st.held = ITEMS_NONE_HELD;
  st.refresh = -1;
}

// The use key; true when it was answered (nothing else this tick).
bool use_key(ItemsMenuState& st, ItemMarks& usable, ItemMarks& no_discard) {
  // The branches that return false let cursor_keys run in the same tick; those that return true
  // end the tick.
  if (st.cursor == ITEMS_DONE) {
    st.quit = -1;
    return false;
  }
  if (st.cursor == ITEMS_AUTOSORT) {
    autosort_inventory(usable, no_discard);
    return false;
  }
  if (st.cursor == ITEMS_TRASH) {
    if (st.held < 0 || item_mark(no_discard, st.held)) return false;
    trash(st, usable);
    return true;
  }
  // The commands are dealt with above, so the cursor is on a slot from here on. The first press
  // picks up, even an empty slot. The second decides: slot 4 held and the key pressed on 7 swaps
  // them, pressed on 4 again it uses the item.
  if (st.held < 0) {
    st.held = st.cursor;
    sound(GEN_SFX_ACCEPT);
    return true;
  }
  // Copied first, because the hand is emptied before the swap or the use.
  const int held = st.held;
  st.held = ITEMS_NONE_HELD;
  if (held != st.cursor) {
    swap_inventory_slots(usable, no_discard, held, st.cursor);
    st.refresh = -1;
    sound(GEN_SFX_ACCEPT);
  } else if (inventory[held].used && item_mark(usable, held)) {
    use_item(held, st, usable);
  }
  return true;
}

// Moves in whole rows of three, so top keeps its column alignment (-3, 0, 3 and so on). The keys
// are tested one after the other, so two pressed in one tick both count.
void cursor_keys(ItemsMenuState& st, int last) {
  int& c = st.cursor;
  if (control_pressed(CTL_UP) && c >= 0) {
    sound(GEN_SFX_CURSOR);
    c -= 3;
    st.refresh = -1;
    if (c < st.top) st.top -= 3;
  }
  // Moves only when the slot straight below exists: with last at 10, position 7 goes to 10 but 8
  // stays.
  if (control_pressed(CTL_DOWN) && c <= last - 3) {
    sound(GEN_SFX_CURSOR);
    c += 3;
    st.refresh = -1;
    // With top at -3, stepping from 57 to 60 passes the last position shown (59) and scrolls top
    // to 0.
    if (c > st.top + LAST_ON_PAGE) st.top += 3;
  }
  if (control_pressed(CTL_LEFT)) {
    sound(GEN_SFX_CURSOR);
    c = c % 3 == 0 ? c + 2 : c - 1;  // the truncating remainder: also on "DONE"
    st.refresh = -1;
  }
  if (control_pressed(CTL_RIGHT)) {
    sound(GEN_SFX_CURSOR);
    // Adding 3 keeps the remainder positive on the commands: "TRASH" at -1 gives 2, the right
    // column, and wraps to -3.
    if ((c + 3) % 3 == 2) c -= 2;
    else if (c < last) ++c;
    st.refresh = -1;
  }
  if (key_pressed(SC_PAGEUP)) {
    sound(GEN_SFX_CURSOR);
    // Overshoots, then returns in threes to keep the column: 10 becomes -53 and climbs to -2, the
    // middle command. Top follows only after the cursor has settled.
    c -= PAGE_STEP;
    while (c < ITEMS_DONE) c += 3;
    while (c < st.top) st.top -= 3;
    st.refresh = -1;
  }
  if (key_pressed(SC_PAGEDOWN)) {
    sound(GEN_SFX_CURSOR);
    // The same from the other side: with last at 10, -3 becomes 60 and falls back to 9.
    c += PAGE_STEP;
    while (c > last) c -= 3;
    while (c >= st.top + PAGE_STEP) st.top += 3;
    st.refresh = -1;
  }
}

}  // namespace

int items_last_slot() { return std::max(last_inventory_slot(), -1); }

bool item_mark(const ItemMarks& marks, int p) { return readbit(marks, 0, p + COMMANDS) != 0; }

void build_item_marks(ItemMarks& usable, ItemMarks& no_discard) {
  usable.fill(0);
  no_discard.fill(0);
  for (int p = -COMMANDS; p < 0; ++p) set_mark(usable, p, true);
  const int last = items_last_slot();
  for (int slot = 0; slot <= last; ++slot) {
    if (!inventory[slot].used) continue;
    const ItemRecord w = item_record(slot);
    // A negative outside use counts as usable too: it stands for a text box, which use_item shows
    // without the picker.
    set_mark(usable, slot, w[ITEM_TEACH_SPELL] > 0 || w[ITEM_OUTSIDE_USE] != 0);
    set_mark(no_discard, slot, w[ITEM_USE_RULE] == NOT_DISCARDED);
  }
}

// A pending repeat comes before the keys and takes the whole tick. The refresh flag is cleared
// first, since the handlers below raise it again when the info line has to change.
void items_menu_input(ItemsMenuState& st, ItemMarks& usable, ItemMarks& no_discard) {
  st.refresh = 0;
  if (st.repeat) {
    // Cleared before the call because use_item sets it again after another success. The picker
    // thus keeps reopening until it returns 0 or the slot is empty. The cursor names the right
    // slot, as an item is used only with the cursor on it.
    st.repeat = 0;
    if (st.cursor >= 0) use_item(st.cursor, st, usable);
    return;
  }
  if (control_pressed(CTL_CANCEL)) {
    // The first cancel only drops the held slot; leaving takes a cancel with an empty hand.
    if (st.held < 0) {
      st.quit = -1;
    } else {
      st.held = ITEMS_NONE_HELD;
      sound(GEN_SFX_CANCEL);
    }
  }
  if (control_pressed(CTL_USE) && use_key(st, usable, no_discard)) return;
  cursor_keys(st, items_last_slot());
}

void items_menu_info(ItemsMenuState& st, const ItemMarks& no_discard) {
  st.info.clear();
  if (st.held >= 0 && st.cursor == ITEMS_TRASH && inventory[st.held].used) {
    const std::string& text = inventory[st.held].text;
    if (item_mark(no_discard, st.held)) st.info = read_global_string(42, "Cannot", 10) + " " + text + "!";
    else st.info = read_global_string(41, "Discard", 10) + " " + text;
  }
  if (st.cursor >= 0 && inventory[st.cursor].used)
    st.info = read_char_string(item_record(st.cursor), ITEM_INFO_LENGTH, ITEM_INFO_CHARS, 0);
}

// Both mark sets go along because each swap has to move a slot's marks with its item; the second
// pass reads the usable marks again after every exchange.
void autosort_inventory(ItemMarks& usable, ItemMarks& no_discard) {
  const int last = items_last_slot();
  bool moved = false;
  // Two passes, each exchanging slot i with the first later slot that belongs before it.
  auto pass = [&](auto belongs_later, auto belongs_first) {
    for (int i = 0; i < last; ++i) {
      if (!belongs_later(i)) continue;
      for (int j = i + 1; j <= last; ++j) {
        if (!belongs_first(j)) continue;
        swap_inventory_slots(usable, no_discard, i, j);
        moved = true;
        break;
      }
    }
  };
  auto empty = [](int s) { return !inventory[s].used; };
  auto used = [](int s) { return inventory[s].used != 0; };
  pass(empty, used);
  // Empty slots carry no usable mark and already lie at the end, so they stay there. Unusable
  // items may change order: unusable A and B before usable C become C, B, A.
  pass([&](int s) { return !item_mark(usable, s); }, [&](int s) { return item_mark(usable, s); });
  sound(moved ? GEN_SFX_ACCEPT : GEN_SFX_CANCEL);
}

// The record and the name are copied before anything is used up, since the last one leaves the
// slot empty. A spell to teach takes precedence when the item also has an attack.
void use_item(int slot, ItemsMenuState& st, ItemMarks& usable) {
  if (slot < 0 || slot >= INVENTORY_SLOTS || !inventory[slot].used) return;
  const ItemRecord w = item_record(slot);
  const std::string text = inventory[slot].text;
  if (w[ITEM_TEACH_SPELL] > 0 || w[ITEM_OUTSIDE_USE] > 0) {
    sound(GEN_SFX_ACCEPT);
    const bool teach = w[ITEM_TEACH_SPELL] > 0;
    // The item stores ids plus one so that 0 can mean none: the value 5 is attack or spell 4 for
    // the picker.
    const int took = teach ? pick_item_target(-1, w[ITEM_TEACH_SPELL] - 1, text, 0)
                           : pick_item_target(w[ITEM_OUTSIDE_USE] - 1, -1, text, 0);
    if (took) {
      st.repeat = -1;
      consume(slot, w, usable);
    }
    // A cancelled attack also rebuilds the info line; a spell that was not learnt leaves it alone.
    if (took || !teach) st.refresh = -1;
    return;
  }
  if (w[ITEM_OUTSIDE_USE] < 0) {
    // No mark is updated here: the result set below ends the screen in this same tick. An outside
    // use of -12 asks for text box 12.
    if (w[ITEM_USE_RULE] == USED_UP) use_up_item(slot);
    st.result = -w[ITEM_OUTSIDE_USE];
    sound(GEN_SFX_ACCEPT);
  }
}
