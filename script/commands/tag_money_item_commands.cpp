// Tags, the party's money, items and the inventory slot by slot.
#include "script/commands/command_families.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "data/bitset.h"
#include "data/items.h"
#include "data/tags.h"
#include "script/script_args.h"
#include "script/script_services.h"
#include "game/world/inventory.h"
#include "game/world/money.h"
#include "game/world/npc_state.h"
#include "game/world/party.h"
#include "game/world/tag_caches.h"

namespace {

constexpr int SCRIPT_SETTABLE_TAGS = 2000;  // scripts set tags 2..1999
constexpr int EQUIP_BIT_HEROES = 64;        // the equip bits span words 66-69
constexpr int MAX_ITEM_COUNT = 99;

int arg(int k) { return command_args[k]; }

// A tag number the tag set holds (a condition's size, tag 5 clear is -5); reported otherwise.
bool valid_tag(int value, int min) { return check_script_arg(value, min, TAG_COUNT - 1, "tag", "", true) != 0; }

void set_money(int64_t amount) {
  add_gold(amount - gold);
}

void money_command(int id) {
  const int64_t money = gold, amount = arg(0);
  switch (id) {
    case 20: set_money(money + amount); break;  // getmoney
    case 21: set_money(money - amount); break;  // losemoney
    case 22:                                   // paymoney
      if (money - amount < 0) break;
      set_money(money - amount);
      script_result = -1;
      break;
    case 249: script_result = static_cast<int>(money); break;  // partymoney
    case 250:                                                 // setmoney
      if (amount >= 0) set_money(amount);
      break;
  }
}

void tag_command(int id) {
  if (id == 12) {  // checktag
    const int condition = arg(0);
    if (!valid_tag(condition, -(TAG_COUNT - 1))) return;
    script_result = check_tag(condition, -1) ? 1 : 0;
    return;
  }
  const int tag = arg(0);  // settag
  if (!valid_tag(tag, 0)) return;
  // Tags 0 and 1 are never bits, and scripts leave the last ones alone.
  if (tag <= 1 || tag >= SCRIPT_SETTABLE_TAGS) return;
  setbit(tag_bits, 0, tag, arg(1) != 0);
  update_npc_visibility();
}

// equipwhere: the equipment slot + 1 the item goes into when the hero in the party slot may wear it.
int equip_slot_for(int slot, int item) {
  if (!valid_item_id(item) || !valid_hero_party_slot(slot)) return 0;
  std::array<int, ITEM_WORDS> record{};
  loaditemdata(record, item);
  const int hero = party_slots[slot] - 1;
  if (hero < 0 || hero >= EQUIP_BIT_HEROES || !readbit(record, ITEM_EQUIP_BITS, hero)) return 0;
  return record[ITEM_EQUIP_SLOT];
}

void item_command(int id) {
  const int item = arg(0), count = arg(1);
  int left = count;  // what delete_items could not remove; the command does not report it
  switch (id) {
    case 17:  // getitem
    case 18:  // deleteitem
      if (!valid_item_id(item) || count < 1) return;
      if (id == 17)
        add_items(item + 1, count);
      else
        delete_items(item + 1, left);
      update_item_tags();
      return;
    case 82:  // inventory
      if (valid_item_id(item)) script_result = count_item(item + 1);
      return;
    case 60: script_result = equip_slot_for(arg(0), arg(1)); return;  // equipwhere
    case 91:                                                          // checkequipment
      if (!valid_hero_party_slot(arg(0))) return;
      script_result = hero_equipment[arg(0)][std::clamp(arg(1), 1, EQUIP_SLOTS) - 1] - 1;
      return;
  }
}

// Empties the slot; its text follows when the command refreshes it.
void empty_slot(InventoryEntry& e) {
  e.used = 0;
  e.item_id = 0;
  e.num = 0;
}

// What setting an item into a slot leaves there; the slot stays as it was after a refused item.
void set_slot_item(InventoryEntry& e, int item) {
  if (item == -1) {
    empty_slot(e);
  } else if (valid_item_id(item)) {
    e.used = -1;
    e.item_id = item;
    e.num = std::max(e.num, 1);
  }
}

void set_slot_count(int slot, InventoryEntry& e, int count) {
  if (count == 0) {
    empty_slot(e);
  } else if (check_script_arg(count, 1, MAX_ITEM_COUNT, "count", "", true)) {
    if (!e.used) {
      Scripterr("set item count in slot: can't set count for empty slot " + std::to_string(slot), 4);
      return;
    }
    e.num = count;
  }
}

void slot_command(int id) {
  const int slot = arg(0);
  if (!valid_item_slot(slot)) return;
  InventoryEntry& e = inventory[slot];
  switch (id) {
    case 440: script_result = e.used ? e.item_id : -1; return;
    case 442: script_result = e.used ? e.num : 0; return;
    case 441: set_slot_item(e, arg(1)); break;
    case 443: set_slot_count(slot, e, arg(1)); break;
  }
  // Whatever happened, the slot's text and the item tags follow what it holds.
  refresh_inventory_slot(slot);
  update_item_tags();
}

}  // namespace

bool tag_money_item_commands(int id) {
  switch (id) {
    case 12: case 13: tag_command(id); return true;
    case 20: case 21: case 22: case 249: case 250: money_command(id); return true;
    case 17: case 18: case 60: case 82: case 91: item_command(id); return true;
    case 440: case 441: case 442: case 443: slot_command(id); return true;
    default: return false;
  }
}
