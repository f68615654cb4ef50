/*
 * Decides what a shop offers, what the info panel says about it and what a purchase changes.
 * open_shop_buy fills a ShopBuy once; refresh_buy_list then derives the hidden and blocked flags
 * from the shop's stock, the money, the party, the inventory and the tags. buy_thing relies on
 * those flags and doesn't test the conditions again, so the list must be refreshed after whatever
 * changes them, its own purchases included. Things carry plain ids, while the calls that count,
 * add or delete take id + 1.
 */
#include "menus/shop_buying.h"

#include <cstdlib>
#include <vector>

#include "data/general_data.h"
#include "data/heroes.h"
#include "data/items.h"
#include "data/names.h"
#include "data/packed_strings.h"
#include "data/tags.h"
#include "game/world/inventory.h"
#include "game/world/money.h"
#include "game/world/party.h"
#include "game/world/tag_caches.h"
#include "gfx/audio/audio.h"
#include "gfx/screen_fades.h"

namespace {

constexpr int PRICE_LINE_CHARS = 38, DESC_LINE_CHARS = 18;

int word(const ShopBuy& b, int t, int w) { return b.things[SHOP_THING_WORDS * t + w]; }

int free_party_places() { return ACTIVE_SLOTS - party_size(ACTIVE_SLOTS - 1); }

// A stack of the item with room, or an empty slot, within the game's inventory.
bool inventory_room_for(int item) {
  const int last = last_inventory_slot();
  for (int i = 0; i <= last; ++i) {
    const InventoryEntry& e = inventory[i];
    // The item parameter is id + 1. One free slot or one unfilled stack is enough, as a purchase
    // adds a single item.
    if (!e.used || (e.item_id + 1 == item && e.num < STACK_LIMIT)) return true;
  }
  return false;
}

bool trade_ins_held(const ShopBuy& b, int t) {
  int pairs[4][2];
  get_trade_in_items(t, pairs, b.things, SHOP_THING_WORDS);
  // A pair is item id and count, with -1 for an unused pair. A thing with no trade-ins passes.
  for (auto& p : pairs)
    if (p[0] != -1 && count_item(p[0] + 1) < p[1]) return false;
  return true;
}

void set_thing_tag(int effect) {
  // The sign carries the value: 12 turns tag 12 on, -12 turns it off, 0 leaves the tags alone.
  if (effect != 0) set_tag(std::abs(effect), effect > 0);
}

std::string money_text(int amount) { return std::to_string(amount) + " " + read_global_string(32, "Money", 10); }

std::string armour_name(int slot) {
  return read_global_string(23 + slot, "Armor" + std::to_string(slot - 1), 10);
}

void item_info(ShopBuy& b, int t) {
  std::vector<int> item(ITEM_WORDS, 0);
  loaditemdata(item, word(b, t, ShopThing::thing_id));
  const int slot = item[ITEM_EQUIP_SLOT];
  if (slot == 1) b.info.equip = b.texts.equip + " " + b.texts.weapon;
  else if (slot >= 2 && slot <= 5) b.info.equip = b.texts.equip + " " + armour_name(slot);
  split_description(read_char_string(item, ITEM_INFO_LENGTH, ITEM_INFO_CHARS, 0), b.info.desc1, b.info.desc2);
  b.info.show_party = slot > 0;
}

void hero_info(ShopBuy& b, int t) {
  HeroDef hero;
  loadherodata(hero, word(b, t, ShopThing::thing_id));
  std::vector<int> weapon(ITEM_WORDS, 0);
  loaditemdata(weapon, hero.DefaultWeapon);
  const int level = hero.DefaultLevel < 0 ? average_party_level() : hero.DefaultLevel;
  // The weapon's bonus to hit points, the first of its stat bonuses.
  const int hp = stat_at_level(level, hero.Lev0Stats[STAT_HP], hero.Lev99Stats[STAT_HP]) + weapon[ITEM_STAT_BONUS];
  b.info.equip = std::to_string(hp) + " " + stat_names[STAT_HP];
  if (free_party_places() == 0) b.info.desc1 = b.texts.no_room;
  b.info.hero_picture = hero.BattleSprite;
  b.info.hero_palette = hero.BattlePal;
}

}  // namespace

void open_shop_buy(ShopBuy& b, int shop, int mode, const ShopDef& def) {
  b.shop = shop, b.mode = mode, b.def = def;
  // With last_thing at -1, the first test in refresh_buy_list hides each thing and short-circuits,
  // so shop_stock is not indexed there with the bad shop number.
  if (shop < 0 || shop >= SHOP_COUNT) b.def.last_thing = -1;  // no stock to keep: nothing is offered
  const bool items = mode == BUY_ITEMS;
  ShopBuyTexts& x = b.texts;
  x.trade_for = items ? read_global_string(85, "Trade for", 20) : read_global_string(87, "Joins for", 20);
  x.refusal = items ? read_global_string(89, "Cannot Afford", 20) : read_global_string(91, "Cannot Hire", 20);
  x.success = items ? read_global_string(93, "Purchased", 20) : read_global_string(95, "Joined!", 20);
  x.weapon = read_global_string(38, "Weapon", 10);
  x.in_stock = read_global_string(97, "in stock", 20);
  x.and_a = read_global_string(81, "and a", 10);
  x.and_many = read_global_string(153, "and", 10);
  x.equip = read_global_string(99, "Equip:", 10);
  x.no_room = read_global_string(100, "No Room in Party", 20);
  load_shop_things(b.things, shop);
  for (int t = 0; t <= def.last_thing; ++t) b.names[t] = shop_thing_name(b.things, t);
  init_shop_stock(shop, SHOP_THING_WORDS, def, b.things);
  refresh_buy_list(b);
}

void refresh_buy_list(ShopBuy& b) {
  const int places = free_party_places();
  b.listed = 0;
  for (int t = 0; t < SHOP_THINGS; ++t) {
    const int type = word(b, t, ShopThing::thing_type);
    const bool hero = type == 1;
    b.hidden[t] = t > b.def.last_thing || shop_stock[b.shop][t] == 1 || hero != (b.mode == BUY_HEROES) ||
                  !check_tag(word(b, t, ShopThing::buy_cond), -1);
    if (b.hidden[t]) continue;
    // Set for listed things only; a hidden one keeps an old value. A price equal to the money is
    // affordable.
    b.blocked[t] = word(b, t, ShopThing::buy_price) > gold || !trade_ins_held(b, t) || (hero && places == 0) ||
                   (!hero && !inventory_room_for(word(b, t, ShopThing::thing_id) + 1));
    ++b.listed;
  }
}

void buy_info(ShopBuy& b, int t) {
  b.info = ShopBuyInfo{};
  if (t < 0 || t >= SHOP_THINGS) return;
  std::string price;
  if (word(b, t, ShopThing::buy_price) > 0) price = money_text(word(b, t, ShopThing::buy_price));
  int pairs[4][2];
  get_trade_in_items(t, pairs, b.things, SHOP_THING_WORDS);
  for (auto& p : pairs) {
    if (p[0] == -1) continue;
    // Trade-ins are chained onto the money: 50 with one Potion and three Herb reads "50 Money and
    // a Potion and 3 Herb" with the default texts. Without a money price the line starts "Trade
    // for Potion".
    if (price.empty()) price = b.texts.trade_for + " ";
    else price += " " + (p[1] == 1 ? b.texts.and_a : b.texts.and_many) + " ";
    price += p[1] == 1 ? read_item_name(p[0]) : std::to_string(p[1]) + " " + read_item_name(p[0]);
  }
  split_price_line(price, b.info.price, b.info.price2);
  if (word(b, t, ShopThing::thing_type) == 0) item_info(b, t);
  else if (word(b, t, ShopThing::thing_type) == 1) hero_info(b, t);
}

bool buy_thing(ShopBuy& b, int t) {
  if (t < 0 || t >= SHOP_THINGS || b.hidden[t]) return false;
  if (b.blocked[t]) {
    play_menu_sound(gen[GEN_SFX_CANT_BUY]);
    b.alert = {b.texts.refusal + " " + b.names[t], 3, ALERT_TICKS};
    return false;
  }
  int& stock = shop_stock[b.shop][t];
  // Stock is the count plus one, so 2 is the last one and drops to 1, which the next refresh
  // hides. Values below 1 don't run down.
  if (stock > 1) --stock;
  set_thing_tag(word(b, t, ShopThing::buy_set_tag));
  add_gold(-static_cast<long long>(word(b, t, ShopThing::buy_price)));
  int pairs[4][2];
  get_trade_in_items(t, pairs, b.things, SHOP_THING_WORDS);
  for (auto& p : pairs)
    if (p[0] != -1) delete_items(p[0] + 1, p[1]);
  const int id = word(b, t, ShopThing::thing_id);
  if (b.mode == BUY_ITEMS) {
    play_menu_sound(gen[GEN_SFX_BUY]);
    add_items(id + 1, 1);
    b.alert = {b.texts.success + " " + b.names[t], 4, ALERT_TICKS};
  } else {
    play_menu_sound(gen[GEN_SFX_HIRE]);
    add_hero(id + 1, find_party_slot(0, 0, 37, 1), word(b, t, ShopThing::hire_level));
    b.alert = {b.names[t] + " " + b.texts.success, 4, ALERT_TICKS};
  }
  // The item or hero is in place by now, so these tags are current when the next refresh tests the
  // buy conditions.
  update_hero_tags();
  update_item_tags();
  return true;
}

void split_price_line(const std::string& line, std::string& first, std::string& second) {
  second.clear();
  if (static_cast<int>(line.size()) <= PRICE_LINE_CHARS) {
    first = line;
    return;
  }
  // With the last space at character 30 of 45, the first line is characters 1 to 29 and the second
  // 31 to 45; the space goes. The search stops at 19, so without a space the first line is 18
  // characters and the second starts at 19.
  int p = PRICE_LINE_CHARS;  // counted from 1
  while (p > 19 && line[p - 1] != ' ') --p;
  if (line[p - 1] == ' ') {
    first = line.substr(0, p - 1);
    second = line.substr(p);
  } else {  // no space to break at: nothing of the line is dropped
    first = line.substr(0, p - 1);
    second = line.substr(p - 1);
  }
}

void split_description(const std::string& text, std::string& line1, std::string& line2) {
  line1 = text;
  line2.clear();
  if (static_cast<int>(text.size()) <= 17) return;
  // "Restores 50 HP to one hero" has a space at character 18, so the lines become "Restores 50 HP
  // to" and "one hero". Character 1 is not tried as a break.
  for (int p = DESC_LINE_CHARS; p > 1; --p) {
    const char c = text[p - 1];
    if (c == ' ' || c == '-' || c == ',' || c == '.') {
      line1 = text.substr(0, p);
      line2 = text.substr(p);
      break;
    }
  }
  if (!line1.empty() && line1.back() == ' ') line1.pop_back();
  if (static_cast<int>(line1.size()) > DESC_LINE_CHARS) line1.resize(DESC_LINE_CHARS);
}
