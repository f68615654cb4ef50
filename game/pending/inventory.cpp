// Stand-in until the inventory is built: a count per item, without slots,
// stacks or display texts, so that what NPCs and text boxes give and take is kept.
#include "game/inventory.h"

#include <algorithm>
#include <map>

static std::map<int, int> held;

void inventory_reset() { held.clear(); }

void add_items(int item, int count) {
  if (item > 0 && count > 0) held[item] += count;
}

void delete_items(int item, int& count) {
  if (count <= 0 || !held.count(item)) return;
  int taken = std::min(count, held[item]);
  held[item] -= taken;
  count -= taken;
}

int count_item(int item) { return held.count(item) ? held[item] : 0; }
