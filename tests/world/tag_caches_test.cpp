// The hero and item tags: cached from the package, then kept equal to the party
// and its equipment as heroes join, swap and equip.
#include "game/world/tag_caches.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "data/general_data.h"
#include "data/items.h"
#include "data/tags.h"
#include "game/world/party.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/data/party_fixture.h"

namespace {

// Heroes 0 and 1 with tags 10-13 and 20-23, hero 2 with none; items 0 and 1
// with tags 30-33 and 40-43, item 2 sharing item 0's have-tag.
class TagCaches : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    HeroWords ann, bo, cy;
    ann.name("Ann").stat(0, 10, 500).tags(10, 11, 12, 13);
    bo.name("Bo").stat(0, 10, 500).tags(20, 21, 22, 23);
    cy.name("Cy").stat(0, 10, 500).tags(0, 1, 0, 1);
    write_heroes({ann, bo, cy});
    ItemWords sword = item_words(), ring = item_words(), gem = item_words();
    for (int t = 0; t < 4; ++t) {
      sword[ITEM_HAVE_TAG + t] = 30 + t;
      ring[ITEM_HAVE_TAG + t] = 40 + t;
    }
    gem[ITEM_HAVE_TAG] = 30;
    write_items({sword, ring, gem});
    load_tag_caches();
  }
  // Which of the tags from..from + 3 are set, as 0/1 digits.
  static std::string tags(int from) {
    std::string s;
    for (int t = from; t < from + 4; ++t) s += tag_is_set(t) ? '1' : '0';
    return s;
  }
};

TEST_F(TagCaches, LoadedFromTheDefinitions) {
  EXPECT_EQ(hero_tags[1][HERO_TAG_HAVE], 20);
  EXPECT_EQ(hero_tags[1][HERO_TAG_ACTIVE], 23);
  EXPECT_EQ(hero_tags[3][HERO_TAG_HAVE], 0) << "past the package's heroes";
  EXPECT_EQ(item_tags[1][ITEM_TAG_ACTIVE_EQUIPPED], 43);
  EXPECT_EQ(item_tags[2][ITEM_TAG_HAVE], 30);
  EXPECT_EQ(item_tags[3][ITEM_TAG_HAVE], 0);
}

TEST_F(TagCaches, HeroTagsFollowJoiningAndSwapping) {
  set_tag(12, true);  // stale: nobody leads yet
  add_hero(2, 20, -1);  // Bo in the reserve
  update_hero_tags();
  EXPECT_EQ(tags(10), "0000");
  EXPECT_EQ(tags(20), "1100") << "have and alive, not leader or active";

  add_hero(1, 1, -1);  // Ann in the active party
  add_hero(3, 0, -1);  // Cy, without tags, leads
  update_hero_tags();
  EXPECT_EQ(tags(10), "1101");

  swap_party_slots(0, 20);  // Bo leads, Cy goes to the reserve
  EXPECT_EQ(tags(20), "1111");
  EXPECT_EQ(tags(10), "1101");
  EXPECT_FALSE(tag_is_set(1)) << "numbers 0 and 1 are no tags";

  hero_stats[0][STAT_CUR][STAT_HP] = -4;
  update_hero_tags();
  EXPECT_EQ(tags(20), "1111") << "negative HP counts as alive";
  hero_stats[0][STAT_CUR][STAT_HP] = 0;
  update_hero_tags();
  EXPECT_EQ(tags(20), "1011");

  party_slots[0] = 0;
  update_hero_tags();
  EXPECT_EQ(tags(20), "0000");
  EXPECT_EQ(tags(10), "1111") << "Ann leads now";
}

TEST_F(TagCaches, HeroesPastTheTableGetNoTags) {
  party_slots[0] = 61;  // hero 60, as a saved game may hold it
  party_slots[1] = 2;
  hero_stats[1][STAT_CUR][STAT_HP] = 5;
  update_hero_tags();
  EXPECT_EQ(tags(20), "1101") << "the first hero with tags is not the leader";
}

TEST_F(TagCaches, ItemTagsFollowTheEquipmentOfActiveAndReserveHeroes) {
  set_tag(41, true);  // stale
  hero_equipment[0][0] = 1;   // the sword, active hero
  hero_equipment[20][3] = 2;  // the ring, reserve hero
  update_item_tags();
  EXPECT_EQ(tags(30), "1011");
  EXPECT_EQ(tags(40), "1010") << "equipped, but not by an active hero";

  hero_equipment[0][0] = 0;
  hero_equipment[5][1] = 3;  // the gem shares the sword's have-tag
  update_item_tags();
  EXPECT_EQ(tags(30), "1000");
  hero_equipment[5][1] = 0;
  update_item_tags();
  EXPECT_EQ(tags(30), "0000");
}

// Equipment ids come from saved games and scripts: ids outside the
// 32001-entry table are skipped, the table's last entry still counts.
TEST_F(TagCaches, ItemIdsOutsideTheTableAreSkipped) {
  set_item_tag(32000, ITEM_TAG_HAVE, 50);
  hero_equipment[0][1] = 32001;      // item 32000
  hero_equipment[0][2] = 32002;      // item 32001: past the table
  hero_equipment[1][2] = 40000;
  hero_equipment[2][2] = -7;
  hero_equipment[3][2] = INT_MIN;
  update_item_tags();
  EXPECT_TRUE(tag_is_set(50));
}

// Tag numbers set above the package's items (a script's or a test's) are
// cleared like the loaded ones, until a reset forgets them.
TEST_F(TagCaches, TagsOfTheTablesLastItemAreClearedUntilAReset) {
  set_item_tag(32000, ITEM_TAG_EQUIPPED, 50);
  set_tag(50, true);  // stale: nobody holds item 32000
  update_item_tags();
  EXPECT_FALSE(tag_is_set(50));

  tag_caches_reset();
  EXPECT_EQ(item_tags[32000][ITEM_TAG_EQUIPPED], 0);
  EXPECT_EQ(item_tags[1][ITEM_TAG_HAVE], 0);
  set_tag(50, true);
  update_item_tags();
  EXPECT_TRUE(tag_is_set(50)) << "no item names tag 50 any more";

  LogCapture log;
  set_item_tag(32001, ITEM_TAG_HAVE, 60);
  set_item_tag(0, 4, 60);
  EXPECT_TRUE(log.contains("set_item_tag: bad item 32001 or column 0"));
  EXPECT_TRUE(log.contains("set_item_tag: bad item 0 or column 4"));
}

}  // namespace
