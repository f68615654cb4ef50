// The walking heroes, the party's order and locks, spell lists and the
// camera's orders given by assembled scripts, checked in the trail, the party
// arrays and the general data's camera words.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "data/bitset.h"
#include "data/general_data.h"
#include "game/world/caterpillar.h"
#include "game/world/map_properties.h"
#include "game/world/party.h"
#include "tests/commands/party_command_fixture.h"
#include "tests/support/data/party_fixture.h"

namespace {

// Hero 0's definition teaches attack 4 (stored 5) in list 0, entry 0, on condition 3.
class WalkingParty : public PartyCommandTest {
 protected:
  WalkingParty() {
    std::vector<HeroWords> heroes(2);
    heroes[0].name("A").spell(0, 0, 5, 3);
    heroes[1].name("B");
    write_hero_records(heroes);
  }
  // The map size is global and outlives the test. Setting it back to 0 keeps the small maps used
  // here from limiting positions in later tests.
  ~WalkingParty() override {
    map_width = map_height = 0;
  }
};

// A tile is 20 units of distance still to go. Directions 0 and 3 count it as positive, 1 and 2 as
// negative, so two tiles in direction 1 give -40. The largest int times 20 does not fit in an int
// and is held at INT_MAX, or at INT_MIN where the sign is turned.
TEST_F(WalkingParty, WalkingHeroesByRank) {
  struct Case {
    const char* call;
    int rank, xgo, ygo, dir;
  } cases[] = {
      {"(cmd 10 0 1 2)", 0, -40, 0, 1},   {"(cmd 10 0 3 2)", 0, 40, 0, 3},
      {"(cmd 10 2 0 1)", 2, 0, 20, 0},    {"(cmd 10 2 2 1)", 2, 0, -20, 2},
      {"(cmd 10 0 4 2)", 0, 0, 0, 0},     // no such direction
      {"(cmd 10 1 0 2147483647)", 1, 0, INT_MAX, 0},  // scaled wide, held in range
      {"(cmd 10 1 1 2147483647)", 1, INT_MIN, 0, 1},
  };
  for (const Case& c : cases) {
    caterpillar_reset();
    perform(c.call);
    EXPECT_EQ(hero_xgo[c.rank], c.xgo) << c.call;
    EXPECT_EQ(hero_ygo[c.rank], c.ygo) << c.call;
    // Each rank is five trail entries behind the one before, so rank 2 is read at entry 10.
    EXPECT_EQ(caterpillar_dir[5 * c.rank], c.dir) << c.call;
    EXPECT_EQ(result("(cmd 116 " + std::to_string(c.rank) + ")"), c.xgo || c.ygo ? 1 : 0) << c.call;
  }
  // Entry 5 is rank 1. Division by 20 drops the fraction, giving 1 for 39 and -1 for -39, where
  // rounding down would give -2.
  caterpillar_x[5] = 39;
  caterpillar_y[5] = -39;
  EXPECT_EQ(result("(cmd 43 1)"), 1);
  EXPECT_EQ(result("(cmd 44 1)"), -1) << "toward zero";
  // Directions wrap in fours even below zero: -6 + 8 is 2. A plain C++ remainder would be -2.
  perform("(cmd 53 1 -6)");
  EXPECT_EQ(result("(cmd 102 1)"), 2);
  perform("(cmd 81 2 50)");
  EXPECT_EQ(result("(cmd 321 2)"), 20);
  // Frame 5 is brought down to 1 and held as 2, twice the number that is read back.
  perform("(cmd 25 3 5)");
  EXPECT_EQ(hero_walk_frame[3], 2);
  EXPECT_EQ(result("(cmd 191 3)"), 1);
  EXPECT_EQ(result("(cmd 43 4)"), 0);
  EXPECT_EQ(result("(cmd 321 -1)"), 0);
}

TEST_F(WalkingParty, PositionsStayOnTheMapAndOutOfRangeRanksWriteNothing) {
  map_width = 20;
  map_height = 10;
  gmap[GMAP_EDGE_MODE] = EDGE_CROP;
  // Cropping keeps the hero on the 20 by 10 map: column 30 becomes 19, or 380 in trail units, and
  // row -2 becomes 0.
  perform("(cmd 87 3 30 -2)");
  EXPECT_EQ(caterpillar_x[15], 19 * 20);
  EXPECT_EQ(caterpillar_y[15], 0);
  EXPECT_EQ(caterpillar_x[14], 0) << "every index of rank 3 is capped at 15";
  perform("(cmd 87 1 2 3)");
  // Both coordinates are packed into one number: 2 * 20 * 1000 + 3 * 20 is 40060. Placing rank 1
  // must fill its whole stretch of the trail, entries 5 to 9.
  for (int e = 5; e < 10; ++e) EXPECT_EQ(caterpillar_x[e] * 1000 + caterpillar_y[e], 40060) << e;
  perform("(cmd 96 2 7)");
  EXPECT_EQ(caterpillar_z[10], 7);

  int x[16], y[16], z[16];
  std::memcpy(x, caterpillar_x, sizeof x);
  std::memcpy(y, caterpillar_y, sizeof y);
  std::memcpy(z, caterpillar_z, sizeof z);
  for (const char* call : {"(cmd 96 4 9)", "(cmd 96 -1 9)", "(cmd 87 4 1 1)", "(cmd 53 -1 1)", "(cmd 10 4 1 1)"}) {
    perform(call);
    // The combined value is 0 only if all three arrays still match their copies byte for byte.
    EXPECT_EQ(std::memcmp(x, caterpillar_x, sizeof x) | std::memcmp(y, caterpillar_y, sizeof y) |
                  std::memcmp(z, caterpillar_z, sizeof z),
              0)
        << call;
  }
}

TEST_F(WalkingParty, PartyOrderAndLocks) {
  EXPECT_EQ(result("(cmd 19)"), 0) << "an empty party";
  EXPECT_EQ(result("(cmd 70)"), 4);
  // Adding one to -1 gives 0, the mark of an empty slot, so a plain search would wrongly find one.
  EXPECT_EQ(result("(cmd 90 -1)"), -1) << "no hero, not an empty slot";
  // Stored numbers are one higher: slot 1 holds hero 1, slot 3 hero 4 and slot 7 hero 3. Slots 0
  // to 3 are the active party, which leaves two of its four places free.
  party_slots[1] = 2;
  party_slots[3] = 5;
  party_slots[7] = 4;
  EXPECT_EQ(result("(cmd 19)"), 1);
  EXPECT_EQ(result("(cmd 70)"), 2);
  EXPECT_EQ(result("(cmd 31 4)"), 1) << "rank among the filled slots";
  EXPECT_EQ(result("(cmd 31 3)"), -1) << "in the reserve";
  EXPECT_EQ(result("(cmd 134 1)"), 4);
  EXPECT_EQ(result("(cmd 134 2)"), -1);
  EXPECT_EQ(result("(cmd 90 3)"), 7);
  EXPECT_EQ(result("(cmd 133 7)"), 3);
  EXPECT_EQ(result("(cmd 133 41)"), -1);
  // A lock is named by hero but kept by slot: hero 3 stands in slot 7, so bit 7 changes. Heroes
  // that are not in the party must change no bit, not even that of an empty slot.
  perform("(cmd 71 3)");
  EXPECT_EQ(readbit(hero_locks, 0, 7), 1);
  perform("(cmd 71 -1)");
  perform("(cmd 72 9)");
  EXPECT_EQ(readbit(hero_locks, 0, 0), 0);
  EXPECT_EQ(readbit(hero_locks, 0, 7), 1);
  perform("(cmd 72 3)");
  EXPECT_EQ(readbit(hero_locks, 0, 7), 0);

  EXPECT_TRUE(script_errors().empty());
  perform("(cmd 146 8)");  // an empty slot: no naming screen, no report
  EXPECT_TRUE(script_errors().empty());
  perform("(cmd 146 41)");
  EXPECT_EQ(script_errors(), std::vector<std::string>{"Scripterr(4): renameherobyslot: invalid hero party slot 41"});
}

TEST_F(WalkingParty, SpellListsAreReadAndChangedOnlyInsideThem) {
  add_hero(1, 0, 0);
  add_hero(1, 40, 0);
  // Entry 0 is emptied in both slots, so the learning below finds a free place and a wrong write
  // to either slot shows in the sum.
  spell_lists[0][0][0] = spell_lists[40][0][0] = 0;
  EXPECT_EQ(result("(cmd 127 41 5 3)"), 0) << "no other slot learns";
  EXPECT_EQ(result("(cmd 127 -1 5 3)"), 0);
  EXPECT_EQ(spell_lists[40][0][0] + spell_lists[0][0][0], 0);
  EXPECT_EQ(result("(cmd 132 0 5 3)"), 1);
  EXPECT_EQ(result("(cmd 132 0 5 2)"), 0) << "another condition";
  EXPECT_EQ(result("(cmd 127 0 5 3)"), 1);
  EXPECT_EQ(spell_lists[0][0][0], 5);
  EXPECT_EQ(result("(cmd 132 0 5 3)"), 0) << "the place is taken";

  spell_lists[0][3][23] = 5;
  spell_lists[40][1][1] = 5;
  EXPECT_EQ(result("(cmd 131 0 5)"), 1);
  // Changing commands refuse a bad slot instead of moving it to the nearest one. The reading
  // command 131 does limit it, which is why slot 99 below answers for slot 40.
  EXPECT_EQ(result("(cmd 128 -1 5)"), 0) << "slot 0 keeps its spells";
  EXPECT_EQ(result("(cmd 128 41 5)"), 0);
  EXPECT_EQ(spell_lists[0][3][23], 5);
  EXPECT_EQ(spell_lists[40][1][1], 5);
  // One call removes both copies and returns 1, not the number removed.
  EXPECT_EQ(result("(cmd 128 0 5)"), 1) << "held twice";
  EXPECT_EQ(spell_lists[0][0][0] + spell_lists[0][3][23], 0);
  EXPECT_EQ(result("(cmd 128 0 5)"), 0) << "no longer held";
  EXPECT_EQ(result("(cmd 131 0 5)"), 0);
  EXPECT_EQ(result("(cmd 131 99 5)"), 1) << "slot 40";

  perform("(cmd 130 2 3 23 9)");
  EXPECT_EQ(spell_lists[2][3][23], 9);
  EXPECT_EQ(result("(cmd 129 2 3 23)"), 9);
  // Each call has one argument just outside its range: list 4, entry 24, slot 41 or value -1. The
  // 9 written before has to survive them all.
  for (const char* call : {"(cmd 130 2 4 0 9)", "(cmd 130 2 0 24 9)", "(cmd 130 41 0 0 9)", "(cmd 130 2 3 23 -1)"})
    perform(call);
  EXPECT_EQ(spell_lists[2][3][23], 9);
  EXPECT_EQ(result("(cmd 129 2 3 24)"), 0);
  EXPECT_TRUE(script_errors().empty());

  EXPECT_EQ(result("(cmd 132 7 5 3)"), 0);
  EXPECT_EQ(script_errors(), std::vector<std::string>{"Scripterr(4): can learn spell: fail on empty party slot 7"});
}

TEST_F(WalkingParty, CameraOrders) {
  struct Case {
    const char* call;
    // Command 40 turns tiles into ticks as tiles * 20 / speed, rounded to nearest: 60 / 7 becomes
    // 9. Command 41 centers a 20-unit tile in a 320 by 200 view, so tile 10, 8 gives 200 - 150 =
    // 50 and 160 - 90 = 70. The sign of its speed is dropped, and the smallest int becomes INT_MAX
    // because its positive value does not fit.
    int mode, a, b, c, d;
  } cases[] = {
      {"(cmd 38 9)", 0, 15, -1, -1, -1},
      {"(cmd 40 1 3 7)", 2, 1, 9, 7, -1},      // 8.57 ticks
      {"(cmd 40 5 3 0)", 2, 3, 60, 1, -1},     // speed at least 1
      {"(cmd 40 0 -3 4)", 2, 0, 0, 4, -1},
      {"(cmd 40 0 1 40)", 2, 0, 0, 40, -1},    // half a tick: to even
      {"(cmd 40 0 3 40)", 2, 0, 2, 40, -1},    // 1.5 ticks: to even
      {"(cmd 40 0 2147483647 1)", 2, 0, INT_MAX, 1, -1},
      // On a 200 by 200 map that does not wrap: a crop ends that axis of the focus.
      {"(cmd 41 10 8 -3)", 3, 50, 70, 3, 3},
      {"(cmd 41 10 8 -2147483648)", 3, 50, 70, INT_MAX, INT_MAX},
      {"(cmd 41 2147483647 0 5)", 3, 4000 - 320, 0, 0, 0},
      {"(cmd 41 -2147483648 300 5)", 3, 0, 4000 - 200, 0, 0},
  };
  map_width = map_height = 200;
  gmap[GMAP_EDGE_MODE] = EDGE_CROP;
  for (const Case& c : cases) {
    // Words a command leaves alone keep this -1, so the expected -1 entries prove that nothing was
    // written there.
    for (int w = 45; w <= 49; ++w) gen[w] = -1;
    perform(c.call);
    EXPECT_EQ(gen[45], c.mode) << c.call;
    EXPECT_EQ(gen[46], c.a) << c.call;
    EXPECT_EQ(gen[47], c.b) << c.call;
    EXPECT_EQ(gen[48], c.c) << c.call;
    EXPECT_EQ(gen[49], c.d) << c.call;
  }
  // Centering tile 0, 0 would give -150 and -90; the crop holds both at 0.
  perform("(cmd 41 0 0 4)");
  EXPECT_EQ(gen[46], 0);
  EXPECT_EQ(gen[47], 0);
}

}  // namespace
