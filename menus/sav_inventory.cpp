// The inventory as a saved game holds it: the old packed block and the word pairs.
#include <algorithm>

#include "data/general_data.h"
#include "menus/sav_records.h"
#include "game/world/inventory.h"

namespace {

constexpr int PACKED_SLOTS_AT = 3;  // after the mode word and two unused words
// Comes to word 239. The 198 texts of 12 words then end at word 2615, inside the block's 2639.
constexpr int PACKED_TEXT_AT = PACKED_SLOTS_AT + SAV_PACKED_SLOTS + 38;

bool item_known(int item) { return item >= 0 && item <= gen[GEN_LAST_ITEM]; }

// Puts a slot as read; false when it names no item of the package (then unused).
bool restore_slot(InventoryEntry& e, int item, int count) {
  // An item of -1 is what SerInventory writes for an unused slot, so it is not refused. A known
  // item with no count keeps its id, but the slot stays unused.
  if (count <= 0) {
    e.used = 0;
    e.num = 0;
    e.item_id = item_known(item) ? item : -1;
    return item == -1 || item_known(item);
  }
  if (!item_known(item)) {
    e.used = 0;
    e.num = 0;
    e.item_id = -1;
    return false;
  }
  e.used = -1;
  e.item_id = item;
  e.num = std::min(count, STACK_LIMIT);
  return true;
}

}  // namespace

void SerInventoryPacked(std::span<int> buffer, int& pos) {
  buffer[pos] = 1;
  for (int s = 0; s < SAV_PACKED_SLOTS; ++s) {
    const InventoryEntry& e = inventory[s];
    // Five of item 9 become 5 * 256 + 10 = 1290. The id is stored plus one, so that 0 can mean an
    // empty slot.
    buffer[pos + PACKED_SLOTS_AT + s] = e.used ? (e.num << 8) | ((e.item_id + 1) & 255) : 0;
    const std::string text = e.used ? e.text : std::string(INVENTORY_TEXT_CHARS, ' ');
    sav_put_text(buffer, pos + PACKED_TEXT_AT + SAV_PACKED_TEXT * s, SAV_PACKED_TEXT, text);
  }
  pos += SAV_PACKED_WORDS;
}

// Reads only the slot words. The texts in the block are passed over when pos moves on.
int DeSerInventoryPacked(std::span<const int> buffer, int& pos) {
  int refused = 0;
  for (int s = 0; s < SAV_PACKED_SLOTS; ++s) {
    int word = buffer[pos + PACKED_SLOTS_AT + s];
    int item = (word & 255) - 1;
    if (item < 0) {
      inventory[s].used = 0;
      continue;
    }
    // The mask undoes sign extension: a count of 200 makes the word negative, and & 255 gives 200
    // back.
    if (!restore_slot(inventory[s], item, (word >> 8) & 255)) ++refused;
  }
  pos += SAV_PACKED_WORDS;
  return refused;
}

void SerInventory(std::span<int> buffer, int& pos, int first, int last) {
  for (int s = first; s <= std::min(last, INVENTORY_SLOTS - 1); ++s) {
    const InventoryEntry& e = inventory[s];
    buffer[pos++] = e.used ? e.item_id : -1;
    buffer[pos++] = e.used ? e.num : 0;
  }
}

int DeSerInventory(std::span<const int> buffer, int& pos, int first, int last) {
  int refused = 0;
  for (int s = first; s <= std::min(last, INVENTORY_SLOTS - 1); ++s) {
    // Both words are taken before the check, so a refused slot does not shift the pairs after it.
    int item = buffer[pos++];
    int count = buffer[pos++];
    if (!restore_slot(inventory[s], item, count)) ++refused;
  }
  return refused;
}
