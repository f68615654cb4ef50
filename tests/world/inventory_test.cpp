// The inventory: stacks filled and emptied in slot order up to 99, their
// texts, rearranging them, equipping, the item tags that follow both, and
// attacks used on heroes outside battle.
#include "game/world/inventory.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "game/world/combatant.h"
#include "data/general_data.h"
#include "data/items.h"
#include "data/tags.h"
#include "game/world/party.h"
#include "game/world/tag_caches.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/data/party_fixture.h"
#include "tests/support/world/inventory_fixture.h"

namespace {

TEST_F(Inventory, AddItemsFillsStacksWithRoomThenEmptySlotsInOrder) {
  put(2, SWORD, 80);
  add_items(SWORD, 150);
  EXPECT_EQ(counts(4), "99 32 99 -") << "slot 2 to 99, then the first empty slots";
  EXPECT_EQ(inventory[0].item_id, 0);
  EXPECT_EQ(inventory[1].item_id, 0);
  EXPECT_EQ(count_item(SWORD), 230);

  add_items(SWORD, 70);  // slot 1 fills up, the rest opens slot 3
  EXPECT_EQ(counts(4), "99 99 99 3");
  add_items(RING, 1);
  EXPECT_EQ(counts(5), "99 99 99 3 1") << "another item never joins a stack";
  EXPECT_EQ(inventory[4].item_id, 1);
  EXPECT_EQ(count_item(RING), 1);
  EXPECT_EQ(count_item(HERB), 0);
}

TEST_F(Inventory, AFullStackOpensANewSlot) {
  put(0, HERB, 99);
  add_items(HERB, 1);
  EXPECT_EQ(counts(2), "99 1");
}

// The slots a game uses end at its last inventory slot: what does not fit is lost.
TEST_F(Inventory, AddingStopsAtTheLastInventorySlot) {
  gen[GEN_INVENTORY_SIZE] = 1;  // slots 0..2
  add_items(HERB, 400);
  EXPECT_EQ(counts(4), "99 99 99 -");
  EXPECT_EQ(count_item(HERB), 297);
  put(5, HERB, 10);  // past the last slot: never counted, filled or emptied
  EXPECT_EQ(count_item(HERB), 297);
  int count = 300;
  delete_items(HERB, count);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(inventory[5].num, 10);
  EXPECT_TRUE(inventory[5].used);
}

// Adding nothing, or no item, used to take a slot that held nothing.
TEST_F(Inventory, AddingNoItemsTakesNoSlot) {
  for (int n : {0, -1, -99, INT_MIN}) add_items(SWORD, n);
  add_items(0, 5);
  add_items(-3, 5);
  EXPECT_EQ(counts(3), "- - -");
  put(0, SWORD, 4);
  add_items(SWORD, 0);
  add_items(SWORD, -2);
  EXPECT_EQ(counts(2), "4 -");
}

TEST_F(Inventory, DeleteItemsTakesFromTheFirstStacksFirst) {
  put(0, HERB, 3);
  put(3, SWORD, 9);
  put(7, HERB, 4);
  int count = 5;
  delete_items(HERB, count);
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(inventory[0].used);
  EXPECT_EQ(inventory[7].num, 2);
  EXPECT_EQ(inventory[3].num, 9);

  count = 10;  // more than there is: every stack of it goes, the shortfall stays
  delete_items(HERB, count);
  EXPECT_EQ(count, 8);
  EXPECT_FALSE(inventory[7].used);
  EXPECT_EQ(count_item(HERB), 0);
  EXPECT_EQ(count_item(SWORD), 9);
}

// A negative count used to grow the stack past 99.
TEST_F(Inventory, DeletingANegativeCountChangesNothing) {
  put(0, HERB, 98);
  for (int n : {-3, -200, INT_MIN}) {
    int count = n;
    delete_items(HERB, count);
    EXPECT_EQ(count, n);
  }
  EXPECT_EQ(inventory[0].num, 98);
  int zero = 0;
  delete_items(HERB, zero);
  EXPECT_EQ(inventory[0].num, 98);
}

TEST_F(Inventory, UseUpItemEmptiesTheLastOne) {
  put(4, HERB, 2);
  EXPECT_EQ(use_up_item(4), 0);
  EXPECT_EQ(inventory[4].num, 1);
  EXPECT_EQ(use_up_item(4), -1);
  EXPECT_FALSE(inventory[4].used);
  EXPECT_EQ(inventory[4].text, std::string(11, ' '));
  LogCapture log;
  EXPECT_EQ(use_up_item(600), 0);
  EXPECT_EQ(use_up_item(-1), 0);
  EXPECT_TRUE(log.contains("use_up_item: bad inventory slot 600"));
}

TEST_F(Inventory, TextsShowTheNameInEightCharactersAndTheCountInTwo) {
  add_items(SWORD, 5);
  add_items(RING, 12);
  EXPECT_EQ(inventory[0].text, std::string("Sword   \x01 5"));
  EXPECT_EQ(inventory[1].text, std::string("Ring    \x01") + "12");
  EXPECT_EQ(inventory[2].text, std::string(11, ' '));
  // A loaded game comes with counts and no texts.
  put(2, HERB, 99);
  inventory[0].num = 7;
  refresh_inventory_texts();
  EXPECT_EQ(inventory[0].text, std::string("Sword   \x01 7"));
  EXPECT_EQ(inventory[2].text, std::string("Herb    \x01") + "99");
  // The items lump named in another case, as a package copied from elsewhere may have it.
  const std::filesystem::path lump = game_prefix + ".itm";
  std::filesystem::rename(lump, lump.parent_path() / "GAME.ITM");
  inventory[0].num = 8;
  refresh_inventory_texts();
  EXPECT_EQ(inventory[0].text, std::string("Sword   \x01 8"));
  EXPECT_EQ(inventory[2].text, std::string("Herb    \x01") + "99");
  EXPECT_EQ(inventory[1].text, std::string("Ring    \x01") + "12");
}

TEST_F(Inventory, SwappingSlotsSwapsTheirRowFlags) {
  put(0, SWORD, 1);
  put(5, HERB, 6);
  int flags_a[40] = {}, flags_b[40] = {};
  flags_a[0] = 1 << 3;  // the row of slot 0
  flags_b[0] = 1 << 8;  // the row of slot 5
  swap_inventory_slots(flags_a, flags_b, 0, 5);
  EXPECT_EQ(inventory[0].item_id, 2);
  EXPECT_EQ(inventory[0].num, 6);
  EXPECT_EQ(inventory[5].item_id, 0);
  EXPECT_EQ(flags_a[0], 1 << 8);
  EXPECT_EQ(flags_b[0], 1 << 3);
  LogCapture log;
  swap_inventory_slots(flags_a, flags_b, 0, 600);
  EXPECT_EQ(inventory[0].item_id, 2);
  EXPECT_TRUE(log.contains("swap_inventory_slots: bad inventory slot 600"));
}

TEST_F(Inventory, ClearInventoryEmptiesEverySlotAndKeepsTheirItems) {
  put(0, SWORD, 4);
  put(599, HERB, 1);
  refresh_inventory_texts();
  ClearInventory();
  for (int i : {0, 599}) {
    EXPECT_FALSE(inventory[i].used);
    EXPECT_EQ(inventory[i].text, std::string(11, ' '));
  }
  EXPECT_EQ(inventory[599].item_id, 2);
  EXPECT_EQ(inventory[0].num, 4);
}

TEST_F(Inventory, ANewGameStartsWithAnEmptyInventory) {
  add_items(SWORD, 3);
  reset_party_positions();
  EXPECT_EQ(count_item(SWORD), 0);
  EXPECT_FALSE(inventory[0].used);
}

class Equipping : public Inventory {
 protected:
  void SetUp() override {
    Inventory::SetUp();
    fresh_party();
  }
  // Only the hero in slot 1, with every stat 10 but a wounded HP, and an empty inventory.
  static void fresh_party() {
    party_reset();
    inventory_reset();
    party_slots[1] = 1;
    for (int k = 0; k < 12; ++k) hero_stats[1][STAT_CUR][k] = hero_stats[1][STAT_MAX][k] = 10;
    hero_stats[1][STAT_CUR][STAT_HP] = 4;  // wounded
    battle_menus[1][0] = 9;
  }
};

TEST_F(Equipping, AWeaponAddsItsBonusesPictureAndAttack) {
  add_items(SWORD, 2);
  EXPECT_EQ(equip_item(SWORD, 1, 0, 0), 0);
  const int* cur = hero_stats[1][STAT_CUR];
  const int* max = hero_stats[1][STAT_MAX];
  EXPECT_EQ(max[STAT_HP], 13);
  EXPECT_EQ(cur[STAT_HP], 4) << "HP is not refilled";
  EXPECT_EQ(max[2], 15);
  EXPECT_EQ(cur[2], 15) << "battle stats follow their maximum";
  EXPECT_EQ(cur[3], 10);
  EXPECT_EQ(cur[STAT_WEAPON_PIC], 7);
  EXPECT_EQ(max[STAT_WEAPON_PIC], 2);
  EXPECT_EQ(battle_menus[1][0], 3);
  EXPECT_EQ(hero_equipment[1][0], SWORD);
  EXPECT_EQ(count_item(SWORD), 1) << "one taken from the inventory";
}

TEST_F(Equipping, ArmourLeavesTheWeaponAndAWeaponWithoutAttackStrikesWithOne) {
  add_items(RING, 1);
  EXPECT_EQ(equip_item(RING, 1, 2, RING), 0) << "only the weapon slot holds a default weapon";
  EXPECT_EQ(hero_stats[1][STAT_CUR][4], 14);
  EXPECT_EQ(battle_menus[1][0], 9);
  EXPECT_EQ(hero_equipment[1][2], RING);
  EXPECT_EQ(count_item(RING), 0);
  equip_item(RING, 1, 0, 0);  // the ring's weapon attack word is 0
  EXPECT_EQ(battle_menus[1][0], 1);
}

TEST_F(Equipping, TheDefaultWeaponComesFromNowhere) {
  add_items(SWORD, 1);
  EXPECT_EQ(equip_item(SWORD, 1, 0, SWORD), -1);
  EXPECT_EQ(hero_equipment[1][0], SWORD);
  EXPECT_EQ(count_item(SWORD), 1);
}

TEST_F(Equipping, StatCapsLimitBothColumns) {
  gen[GEN_STAT_CAP + 2] = 12;
  gen[GEN_STAT_CAP + 0] = 11;
  equip_item(SWORD, 1, 0, 0);
  EXPECT_EQ(hero_stats[1][STAT_MAX][2], 12);
  EXPECT_EQ(hero_stats[1][STAT_CUR][2], 12);
  EXPECT_EQ(hero_stats[1][STAT_MAX][STAT_HP], 11);
  EXPECT_EQ(hero_stats[1][STAT_CUR][STAT_HP], 4);
}

TEST_F(Equipping, BadSlotsOrNoItemChangeNothing) {
  add_items(SWORD, 1);
  LogCapture log;
  struct Case {
    int item, slot, e;
  } cases[] = {{SWORD, 1, 5}, {SWORD, 1, -1}, {SWORD, 41, 0}, {SWORD, -1, 0}, {0, 1, 0}, {-4, 1, 1}};
  for (const Case& c : cases) EXPECT_EQ(equip_item(c.item, c.slot, c.e, 0), 0) << c.item << " " << c.slot << " " << c.e;
  for (int e = 0; e < EQUIP_SLOTS; ++e) EXPECT_EQ(hero_equipment[1][e], 0);
  EXPECT_EQ(hero_stats[1][STAT_MAX][2], 10);
  EXPECT_EQ(count_item(SWORD), 1);
  EXPECT_TRUE(log.contains("equip_item: bad equipment slot 5"));
  EXPECT_TRUE(log.contains("equip_item: bad party slot 41"));
}

// Taking an item off gives back what it added, however a cap cut the bonus:
// the stat is as it was before, also after the hero changed party slots.
TEST_F(Equipping, TakingOffGivesBackWhatEquippingAdded) {
  struct Case {
    const char* label;
    int cap, equipped;  // Atk (10 before, the sword adds 5) while equipped
  } cases[] = {{"no cap", 0, 15}, {"the cap cuts the bonus", 12, 12}, {"a cap below the stat", 8, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fresh_party();
    gen[GEN_STAT_CAP + 2] = c.cap;
    add_items(SWORD, 1);
    equip_item(SWORD, 1, 0, 0);
    EXPECT_EQ(hero_stats[1][STAT_MAX][2], c.equipped);
    swap_party_slots(1, 7);
    unequip_slot(7, 0, 0, false);
    EXPECT_EQ(hero_stats[7][STAT_MAX][2], 10);
    EXPECT_EQ(hero_stats[7][STAT_CUR][2], 10);
    EXPECT_EQ(hero_stats[7][STAT_MAX][STAT_HP], 10);
    EXPECT_EQ(hero_stats[7][STAT_CUR][STAT_HP], 4) << "HP stays, within the maximum";
    // Again: nothing of the first cut is left over.
    equip_item(SWORD, 7, 0, 0);
    unequip_slot(7, 0, 0, false);
    EXPECT_EQ(hero_stats[7][STAT_MAX][2], 10);
  }
}

TEST_F(Equipping, TakingOffReturnsTheItemUnlessItIsTheDefaultWeapon) {
  add_items(SWORD, 1);
  add_items(RING, 1);
  equip_item(SWORD, 1, 0, 0);
  equip_item(RING, 1, 2, 0);
  unequip_slot(1, 0, HERB, true);  // the herb as the hero's default weapon
  EXPECT_EQ(count_item(SWORD), 1) << "back in the inventory";
  EXPECT_EQ(hero_equipment[1][0], HERB) << "the default weapon again";
  EXPECT_EQ(count_item(HERB), 0);
  unequip_slot(1, 0, HERB, false);
  EXPECT_EQ(hero_equipment[1][0], 0);
  EXPECT_EQ(count_item(HERB), 0) << "the default weapon never goes to the inventory";
  unequip_slot(1, 2, HERB, true);
  EXPECT_EQ(hero_equipment[1][2], 0) << "armour slots are not refilled";
  EXPECT_EQ(count_item(RING), 1);
  EXPECT_EQ(hero_stats[1][STAT_MAX][4], 10);
  unequip_slot(1, 3, HERB, true);  // empty: nothing happens
  EXPECT_EQ(hero_stats[1][STAT_MAX][4], 10);
  LogCapture log;
  unequip_slot(1, 5, 0, true);
  unequip_slot(41, 0, 0, true);
  EXPECT_TRUE(log.contains("unequip_slot: bad equipment slot 5"));
  EXPECT_TRUE(log.contains("unequip_slot: bad party slot 41"));
}

TEST_F(Inventory, ItemTagsFollowTheInventoryAndTheEquipment) {
  load_tag_caches();
  set_tag(31, true);  // stale
  add_items(RING, 2);
  update_item_tags();
  EXPECT_EQ(tags(30), "0000");
  EXPECT_EQ(tags(40), "1100") << "in the inventory, not equipped";

  party_slots[0] = 1;
  equip_item(RING, 0, 1, 0);
  equip_item(SWORD, 0, 0, SWORD);  // the default weapon: never in the inventory
  update_item_tags();
  EXPECT_EQ(tags(30), "1011");
  EXPECT_EQ(tags(40), "1111") << "one ring left in the inventory, one equipped";

  int count = 1;
  delete_items(RING, count);
  update_item_tags();
  EXPECT_EQ(tags(40), "1011");
}

// Inventory ids come from saved games: ids outside the 32001-entry table are
// skipped, its last entry still counts, and so do only the slots the game uses.
TEST_F(Inventory, ItemTagsSkipIdsOutsideTheTableAndSlotsPastTheLast) {
  set_item_tag(32000, ITEM_TAG_IN_INVENTORY, 50);
  set_item_tag(2, ITEM_TAG_IN_INVENTORY, 51);
  put(0, 32001, 1);  // item 32000
  put(1, 32002, 1);  // item 32001: past the table
  put(2, 0, 1);      // item -1
  put(3, INT_MIN + 1, 1);
  inventory[4].used = -1;
  inventory[4].item_id = INT_MAX;
  gen[GEN_INVENTORY_SIZE] = 3;  // slots 0..5
  put(6, HERB, 1);
  update_item_tags();
  EXPECT_TRUE(tag_is_set(50));
  EXPECT_FALSE(tag_is_set(51)) << "slot 6 is past the last";
  gen[GEN_INVENTORY_SIZE] = 0;
  update_item_tags();
  EXPECT_TRUE(tag_is_set(51));
}


TEST_F(OutsideAttacks, TargetsAreTheLivingOrForSomeAttacksTheDead) {
  struct Case {
    int slot, attack, want;
  } cases[] = {
      {0, -1, -1}, {1, -1, 0},  {3, -1, -1}, {2, -1, 0},   // no attack: the living
      {0, 0, 0},   {1, 0, -1},  {3, 0, 0},               // class 10: the dead only
      {0, 1, -1},  {1, 1, -1},                           // class 4: either
      {0, 2, -1},  {1, 2, 0},                            // an ordinary attack
      {20, 2, -1}, {41, 2, 0},  {-1, 2, 0},             // any party slot
      {0, 3, 0},   {0, -2, 0},  {0, INT_MIN, 0},         // attacks outside the package
  };
  for (const Case& c : cases)
    EXPECT_EQ(valid_outside_target(c.slot, c.attack), c.want) << "slot " << c.slot << " attack " << c.attack;
}

TEST_F(OutsideAttacks, NextValidTargetWrapsOverTheActiveSlots) {
  struct Case {
    int direction, cursor, attack;
    bool step_back;
    int want, want_cursor;
  } cases[] = {
      {1, 3, 2, false, -1, 0},   // tries 0 first
      {1, 0, 2, false, -1, 3},   // 1 is dead, 2 empty
      {-1, 0, 2, false, -1, 3},
      {1, 0, 0, false, -1, 1},   // the dead one
      {1, 1, 2, true, -1, 3},    // back to 0 first, then on from there
      {1, 2, 0, false, -1, 1},   // round the end to the only dead hero
  };
  for (const Case& c : cases) {
    int cursor = c.cursor;
    EXPECT_EQ(next_valid_target(c.direction, cursor, c.attack, c.step_back), c.want) << c.cursor;
    EXPECT_EQ(cursor, c.want_cursor) << c.cursor;
  }
  hero_stats[1][STAT_CUR][STAT_HP] = 3;  // nobody dead is left
  int cursor = 2;
  EXPECT_EQ(next_valid_target(1, cursor, 0, false), 0);
  EXPECT_EQ(cursor, -1);
}

TEST_F(OutsideAttacks, AnItemActsWithTheActiveHeroesAverageRoundedToEven) {
  party_slots[3] = 0;  // heroes in slots 0 and 1
  hero_stats[0][STAT_CUR][2] = 3;
  hero_stats[1][STAT_CUR][2] = 4;  // 3.5: 4
  hero_stats[0][STAT_MAX][2] = 2;
  hero_stats[1][STAT_MAX][2] = 3;  // 2.5: 2
  hero_stats[0][STAT_CUR][11] = -3;
  hero_stats[1][STAT_CUR][11] = 0;  // -1.5: -2
  hero_stats[20][STAT_CUR][2] = 1000;  // the reserve does not count
  Combatant who;
  outside_attacker_stats(-1, who);
  EXPECT_EQ(who.stat_cur[2], 4);
  EXPECT_EQ(who.stat_max[2], 2);
  EXPECT_EQ(who.stat_cur[11], -2);
  EXPECT_EQ(who.stat_cur[STAT_HP], 2) << "HP 5 and 0";
  Combatant caster;
  outside_attacker_stats(20, caster);
  EXPECT_EQ(caster.stat_cur[2], 1000);
}

}  // namespace
