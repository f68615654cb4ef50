// The inventory and the equipment as the game plays them: a new game starts
// with the leader's default weapon equipped (and tagged so) and nothing carried,
// and on the next map entry (through a door) the weapon's tags follow the
// equipment and the inventory.
#include <string>
#include <vector>

#include "data/general_data.h"
#include "data/items.h"
#include "data/tags.h"
#include "game/hero_movement.h"
#include "game/world/inventory.h"
#include "game/world/party.h"
#include "gfx/input.h"
#include "tests/support/world/map_fixture.h"
#include "tests/support/data/party_fixture.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/package_builder.h"
#include "tests/support/test_support.h"
#include "tests/support/gfx/current_format.h"

namespace {

constexpr int SIZE = 10, START_X = 2, START_Y = 2;

// A 10 by 10 map; the leader starts on tile 2, 2 with door 0 on its right,
// leading to door 1 of the same map on tile 7, 7. Hero 0 carries item 0, the
// sword (tags 30 to 33), as its default weapon.
std::string door_package(const TempDir& dir) {
  PackageBuilder b;
  b.add_text("archinym.lmp", "inv\r\n");
  b.add_bsave_words("inv.fnt", std::vector<int>(1024, 0));
  std::vector<int> g(361, 0);
  g[GEN_OPTION_BITS] = 1 << OPT_SKIP_TITLE | 1 << OPT_SKIP_LOAD_MENU;
  g[GEN_FORMAT_VERSION] = 10;
  g[GEN_START_X] = START_X;
  g[GEN_START_Y] = START_Y;
  b.add_gen("inv", g);
  b.add_bsave_words("inv.mas", std::vector<int>(768, 20));
  b.add("inv.til", std::vector<uint8_t>(64000, 1));
  b.add_records("inv.map", {std::vector<int>(20, 0)}, 20);
  b.add("inv.mn", std::vector<uint8_t>(80, 0));
  std::vector<uint8_t> zeros(SIZE * SIZE, 0);
  b.add("inv.t00", tilemap_file(SIZE, SIZE, {std::vector<uint8_t>(SIZE * SIZE, 1)}));
  b.add("inv.p00", tilemap_file(SIZE, SIZE, {zeros}));
  b.add("inv.e00", tilemap_file(SIZE, SIZE, {zeros}));
  HeroWords ann;
  ann.name("Ann").stat(0, 10, 500).weapon(0);
  b.add_records("inv.dt0", {ann.w}, static_cast<int>(ann.w.size()));
  ItemWords sword = item_words();
  sword[ITEM_EQUIP_SLOT] = 1;
  for (int t = 0; t < 4; ++t) sword[ITEM_HAVE_TAG + t] = 30 + t;
  b.add_records("inv.itm", {sword}, ITEM_WORDS);
  // Doors: x words, then y words (the tile row + 1), then the flag words.
  std::vector<int> dox(300, 0);
  dox[0] = START_X + 1, dox[100] = START_Y + 1, dox[200] = 1;
  dox[1] = 7, dox[101] = 8, dox[201] = 1;
  b.add_records("inv.dox", {dox}, 300);
  // Links: sources, destination doors, destination maps, two tag conditions.
  std::vector<int> links(1000, 0);
  for (int i = 0; i < 200; ++i) links[static_cast<size_t>(i)] = -1;
  links[0] = 0, links[200] = 1, links[400] = 0;
  b.add_bsave_words("inv.d00", links);
  std::string path = dir.file("inv.rpg");
  current_format(b).write_rpg(path);
  return path;
}

TEST_F(TempDirTest, GameRunnerTheDefaultWeaponIsEquippedAndItsTagsFollowAtTheNextMap) {
  GameRunner run;
  run.package(door_package(dir));
  run.press_at(10, SC_RIGHT);  // onto the door
  bool before = false, after = false;
  run.at_frame(9, [&] {
    before = true;
    EXPECT_EQ(party_slots[0], 1);
    EXPECT_EQ(hero_equipment[0][0], 1) << "the sword";
    EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_DEFAULT_WEAPON], 1);
    for (const InventoryEntry& e : inventory) ASSERT_FALSE(e.used) << "a new game carries nothing";
    EXPECT_EQ(tag_is_set(32), 1) << "equipped from the start";
    add_items(1, 1);  // a second sword, as a gift in play gives it
  });
  run.at_frame(40, [&] {
    after = true;
    EXPECT_EQ(caterpillar_x[0], 7 * 20) << "through the door";
    EXPECT_EQ(tag_is_set(30), 1) << "have";
    EXPECT_EQ(tag_is_set(31), 1) << "in the inventory";
    EXPECT_EQ(tag_is_set(32), 1) << "equipped";
    EXPECT_EQ(tag_is_set(33), 1) << "by an active hero";
  });
  EXPECT_EQ(run.run_frames(40), 40);
  EXPECT_TRUE(before);
  EXPECT_TRUE(after);
}

}  // namespace
