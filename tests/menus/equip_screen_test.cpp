// The equipment screen: the items each slot lists for a hero, the preview of
// a choice, and equipping and taking off through the screen's keys.
#include "menus/equip_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "data/general_data.h"
#include "gfx/input.h"
#include "menus/equip_lists.h"
#include "tests/menus/party_screen_fixture.h"

namespace {

constexpr int SWORD = 1, STAFF = 2, HELM = 3, ROCK = 4, CLUB = 5;  // item ids + 1
constexpr int ATK = 2, DEF = 4, MAG = 6;

// Ann (hero 0) in slot 0 holds her own sword (+5 Atk) in the weapon slot; the
// inventory holds a staff (+4 Mag) in slot 0, a rock (no equipment) in 1, a
// club only Bo (hero 1) may use in 2 and a helm (+3 Def, armour 1) in 3.
class EquipScreen : public PartyScreenTest {
 protected:
  EquipScreen() {
    write_item_records({equipment("Sword", 1, 3, ATK, 5), equipment("Staff", 1, 1, MAG, 4),
                        equipment("Helm", 2, 1, DEF, 3), equipment("Rock", 0, 3), equipment("Club", 1, 2, ATK, 9)});
    put_hero(0, 1, "Ann");
    hero_stats[0][STAT_CUR][ATK] = hero_stats[0][STAT_MAX][ATK] = 15;
    hero_stats[0][STAT_CUR][STAT_DEFAULT_WEAPON] = SWORD;
    hero_equipment[0][0] = SWORD;
    for (int item : {STAFF, ROCK, CLUB, HELM}) add_items(item, 1);
    st.hero = 0;
    st.nothing_text = "Nothing    ";
  }
  static std::string list(const EquipList& l) {
    std::string s;
    for (int i = 0; i < l.count; ++i) s += (i ? " " : "") + std::to_string(l.slots[i]);
    return s;
  }
  // The preview of stats 0..11 as "k:+n" for those not 0.
  std::string preview() const {
    std::string s;
    for (int k = 0; k < 12; ++k)
      if (st.preview[k]) s += (s.empty() ? "" : " ") + std::to_string(k) + ":" + std::to_string(st.preview[k]);
    return s;
  }
  EquipMenuState st;
};

TEST_F(EquipScreen, EachSlotListsTheItemsTheHeroMayPutThere) {
  build_equip_lists(st);
  EXPECT_EQ(list(st.lists[0]), "0") << "the staff; the club is Bo's";
  EXPECT_EQ(list(st.lists[1]), "3") << "the helm; the rock is no equipment";
  for (int e = 2; e < 5; ++e) EXPECT_EQ(list(st.lists[e]), "");
  EXPECT_EQ(st.default_weapon, SWORD);
  EXPECT_EQ(st.default_name, "Sword      ");
  EXPECT_EQ(st.equipped[0], "Sword   ");
  EXPECT_EQ(st.equipped[1], "        ");

  put_hero(0, 2, "Bo");
  hero_stats[0][STAT_CUR][STAT_DEFAULT_WEAPON] = ROCK;
  build_equip_lists(st);
  EXPECT_EQ(list(st.lists[0]), "2");
  EXPECT_EQ(list(st.lists[1]), "");
  EXPECT_EQ(st.default_name, "Rock       ");
  hero_stats[0][STAT_CUR][STAT_DEFAULT_WEAPON] = 0;
  build_equip_lists(st);
  EXPECT_EQ(st.default_name, "Nothing    ") << "no default weapon";
}

TEST_F(EquipScreen, ThePreviewComparesTheChoiceWithWhatTheSlotHolds) {
  struct Case {
    const char* label;
    int slot, cursor;
    bool helm_on;
    int mag_cap;
    const char* preview;
  } cases[] = {
      {"the staff for the sword", 0, 0, false, 0, "2:-5 6:4"},
      {"the default weapon for itself", 0, 1, false, 0, ""},
      {"the helm into an empty slot", 1, 0, false, 0, "4:3"},
      {"taking the helm off", 1, 1, true, 0, "4:-3"},
      {"a capped bonus shows the cap", 0, 0, false, 2, "2:-5 6:2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    hero_equipment[0][1] = c.helm_on ? HELM : 0;
    gen[GEN_STAT_CAP + MAG] = c.mag_cap;
    build_equip_lists(st);
    st.slot_cursor = c.slot;
    st.item_cursor = c.cursor;
    preview_equip_stats(st);
    EXPECT_EQ(preview(), c.preview);
  }
}

// Through the keys: the weapon slot's list, the staff chosen, then the
// default weapon chosen again at the end of the list; the armour slot's helm.
TEST_F(EquipScreen, KeysEquipAndTakeOff) {
  struct Case {
    const char* label;
    std::vector<int> keys;
    int weapon, armour, staffs, helms, atk, mag;
  } cases[] = {
      {"the staff", {SC_ENTER, SC_ENTER, SC_ESC}, STAFF, 0, 0, 1, 10, 14},
      {"and the sword again", {SC_ENTER, SC_ENTER, SC_ENTER, SC_DOWN, SC_ENTER, SC_ESC}, SWORD, 0, 1, 1, 15, 10},
      {"up and down stay in the list", {SC_ENTER, SC_UP, SC_DOWN, SC_DOWN, SC_DOWN, SC_ENTER, SC_ESC}, SWORD, 0, 1, 1, 15, 10},
      {"the helm", {SC_DOWN, SC_ENTER, SC_ENTER, SC_ESC}, SWORD, HELM, 1, 0, 15, 10},
      {"an empty list opens nothing", {SC_DOWN, SC_DOWN, SC_ENTER, SC_UP, SC_ENTER, SC_ENTER, SC_ESC}, SWORD, HELM, 1, 0, 15, 10},
      {"-REMOVE- takes all off", {SC_DOWN, SC_ENTER, SC_ENTER, SC_UP, SC_ENTER, SC_ENTER, SC_UP, SC_UP, SC_ENTER, SC_ESC},
       SWORD, 0, 1, 1, 15, 10},
      {"-EXIT- leaves", {SC_ENTER, SC_ENTER, SC_UP, SC_ENTER}, STAFF, 0, 0, 1, 10, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test_backend.key_polls.clear();
    keys(c.keys);
    int slot = 0;
    equip_screen(slot);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(test_backend.key_polls.size(), 1u) << "the screen ended on the last key";
    EXPECT_EQ(hero_equipment[0][0], c.weapon);
    EXPECT_EQ(hero_equipment[0][1], c.armour);
    EXPECT_EQ(count_item(STAFF), c.staffs);
    EXPECT_EQ(count_item(HELM), c.helms);
    EXPECT_EQ(count_item(SWORD), 0) << "the default weapon never enters the inventory";
    EXPECT_EQ(hero_stats[0][STAT_MAX][ATK], c.atk);
    EXPECT_EQ(hero_stats[0][STAT_MAX][MAG], c.mag);
    // Back as it was for the next case.
    for (int e = 0; e < 5; ++e) unequip_slot(0, e, SWORD, true);
  }
}

TEST_F(EquipScreen, AnEmptySlotOpensNothing) {
  test_backend.key_polls.clear();
  int slot = 2;
  equip_screen(slot);
  EXPECT_TRUE(test_backend.pages.empty());
}

}  // namespace
