// The items and party of the inventory's tests, and of the attacks that heroes
// use outside battle.
#pragma once

#include <string>
#include <vector>

#include "data/general_data.h"
#include "data/items.h"
#include "data/tags.h"
#include "game/world/inventory.h"
#include "game/world/party.h"
#include "tests/support/data/party_fixture.h"
#include "tests/support/test_support.h"

constexpr int SWORD = 1, RING = 2, HERB = 3;  // item ids + 1

// Items: 0 the sword (a weapon: +5 Atk, +3 HP, picture 7 palette 2, attack
// word 3, tags 30-33), 1 the ring (armour for slot 2: +4 Def, word 48 0, tags
// 40-43), 2 the herb (no tags).
class Inventory : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    ItemWords sword = item_words(), ring = item_words(), herb = item_words();
    put_name(sword, "Sword");
    sword[ITEM_EQUIP_SLOT] = 1;
    sword[ITEM_WEAPON_ATTACK] = 3;
    sword[ITEM_WEAPON_PICTURE] = 7;
    sword[ITEM_WEAPON_PALETTE] = 2;
    sword[ITEM_STAT_BONUS + 0] = 3;
    sword[ITEM_STAT_BONUS + 2] = 5;
    put_name(ring, "Ring");
    ring[ITEM_EQUIP_SLOT] = 3;
    ring[ITEM_STAT_BONUS + 4] = 4;
    put_name(herb, "Herb");
    for (int t = 0; t < 4; ++t) {
      sword[ITEM_HAVE_TAG + t] = 30 + t;
      ring[ITEM_HAVE_TAG + t] = 40 + t;
    }
    write_items({sword, ring, herb});
  }
  static void put_name(ItemWords& w, const std::string& name) {
    w[ITEM_NAME_LENGTH] = static_cast<int>(name.size());
    for (size_t i = 0; i < name.size(); ++i) w[1 + i] = name[i];
  }
  static void put(int slot, int item, int num) {
    inventory[slot].used = -1;
    inventory[slot].item_id = item - 1;
    inventory[slot].num = num;
  }
  // The counts of slots 0..n-1, "-" for an unused slot.
  static std::string counts(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? " " : "") + (inventory[i].used ? std::to_string(inventory[i].num) : "-");
    return s;
  }
  // Which of the tags from..from + 3 are set, as 0/1 digits.
  static std::string tags(int from) {
    std::string s;
    for (int t = from; t < from + 4; ++t) s += tag_is_set(t) ? '1' : '0';
    return s;
  }
};

// Attacks used outside battle. Attacks: 0 targets dead heroes only (class
// 10), 1 any hero (class 4), 2 an ordinary one.
class OutsideAttacks : public Inventory {
 protected:
  void SetUp() override {
    Inventory::SetUp();
    std::vector<int> dt6(3 * 40, 0);
    dt6[0 * 40 + 3] = 10;
    dt6[1 * 40 + 3] = 4;
    write_words_file(game_prefix + ".dt6", dt6);
    gen[GEN_LAST_ATTACK] = 2;
    for (int s : {0, 1, 3}) party_slots[s] = 1;
    party_slots[20] = 1;
    hero_stats[0][STAT_CUR][STAT_HP] = 5;
    hero_stats[1][STAT_CUR][STAT_HP] = 0;   // dead
    hero_stats[3][STAT_CUR][STAT_HP] = -2;  // below 0 counts as alive
    hero_stats[20][STAT_CUR][STAT_HP] = 5;
  }
};
