// The inventory's stacks: adding, counting, removing, rearranging and their texts.
#include "game/world/inventory.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>

#include "data/bitset.h"
#include "data/debug_log.h"
#include "data/file_prims.h"
#include "data/game_paths.h"
#include "data/names.h"
#include "data/util.h"
#include "gfx/screen_fades.h"

InventoryEntry inventory[INVENTORY_SLOTS];

namespace {

constexpr int NAME_CHARS = 8;
constexpr char COUNT_MARK = 1;  // the font's character between name and count
constexpr int SCREEN_ROWS_BEFORE = 3;  // the items screen's fixed entries come before the slots

bool inventory_slot_ok(const char* routine, int slot) {
  if (slot >= 0 && slot < INVENTORY_SLOTS) return true;
  debug(std::string(routine) + ": bad inventory slot " + std::to_string(slot));
  return false;
}

bool holds(const InventoryEntry& e, int item) { return e.used && int64_t{e.item_id} + 1 == item; }

void set_slot(int slot, int used, int num) {
  inventory[slot].used = used;
  inventory[slot].num = num;
  refresh_inventory_slot(slot);
}

}  // namespace

void inventory_reset() {
  // Copied from one empty slot: no text is made and dropped again per slot.
  static const InventoryEntry empty;
  for (InventoryEntry& e : inventory) e = empty;
}

void add_items(int item, int count) {
  if (item < 1 || count < 1) return;  // nothing to add: no slot may be taken for it
  int remaining = count;
  int last = last_inventory_slot();
  for (int i = 0; i <= last; ++i) {
    InventoryEntry& e = inventory[i];
    // A saved game may hold any count: the room is reckoned wide.
    int64_t room = STACK_LIMIT - int64_t{e.num};
    if (!holds(e, item) || room <= 0) continue;
    if (room >= remaining) {
      set_slot(i, e.used, e.num + remaining);
      return;
    }
    set_slot(i, e.used, STACK_LIMIT);
    remaining -= static_cast<int>(room);
  }
  for (int i = 0; i <= last; ++i) {
    InventoryEntry& e = inventory[i];
    if (e.used) continue;
    e.item_id = item - 1;
    int num = std::min(remaining, STACK_LIMIT);
    set_slot(i, -1, num);
    remaining -= num;
    if (remaining == 0) return;
  }
}

int use_up_item(int slot) {
  if (!inventory_slot_ok("use_up_item", slot)) return 0;
  InventoryEntry& e = inventory[slot];
  int num = e.num == INT_MIN ? INT_MIN : e.num - 1;
  int emptied = num <= 0 ? -1 : 0;
  set_slot(slot, emptied ? 0 : e.used, num);
  return emptied;
}

int count_item(int item) {
  int64_t sum = 0;
  int last = last_inventory_slot();
  for (int i = 0; i <= last; ++i)
    if (holds(inventory[i], item)) sum += inventory[i].num;
  return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

void delete_items(int item, int& count) {
  if (item < 1) return;
  int last = last_inventory_slot();
  // Only while something is left to remove: a negative count would grow the stacks.
  for (int i = 0; i <= last && count > 0; ++i) {
    InventoryEntry& e = inventory[i];
    if (!holds(e, item)) continue;
    if (count < e.num) {
      set_slot(i, e.used, e.num - count);
      count = 0;
    } else {
      count -= std::max(e.num, 0);
      set_slot(i, 0, e.num);
    }
  }
}

void swap_inventory_slots(std::span<int> flags_a, std::span<int> flags_b, int a, int b) {
  if (!inventory_slot_ok("swap_inventory_slots", a) || !inventory_slot_ok("swap_inventory_slots", b)) return;
  std::swap(inventory[a], inventory[b]);
  for (std::span<int> flags : {flags_a, flags_b}) {
    int bit_a = readbit(flags, 0, a + SCREEN_ROWS_BEFORE);
    setbit(flags, 0, a + SCREEN_ROWS_BEFORE, readbit(flags, 0, b + SCREEN_ROWS_BEFORE));
    setbit(flags, 0, b + SCREEN_ROWS_BEFORE, bit_a);
  }
}

namespace {

void refresh_text(InventoryEntry& e, const std::string& items_lump) {
  if (!e.used) {
    e.text.assign(INVENTORY_TEXT_CHARS, ' ');
    return;
  }
  std::string count = signedstr(e.num);
  e.text = padtowidth(read_item_name_in(items_lump, e.item_id), " ", NAME_CHARS) + COUNT_MARK +
           count.substr(count.size() - 2);
}

}  // namespace

void refresh_inventory_slot(int slot) {
  if (!inventory_slot_ok("refresh_inventory_slot", slot)) return;
  InventoryEntry& e = inventory[slot];
  refresh_text(e, e.used ? game_lump(".itm") : std::string());
}

void refresh_inventory_texts() {
  // The lump is looked up once: a package folder is listed for a name in another case.
  const std::string items_lump = game_lump(".itm");
  for (InventoryEntry& e : inventory) refresh_text(e, items_lump);
}

void ClearInventory() {
  for (InventoryEntry& e : inventory) {
    e.used = 0;
    e.text = std::string(INVENTORY_TEXT_CHARS, ' ');
  }
}
