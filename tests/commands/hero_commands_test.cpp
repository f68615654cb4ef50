// Hero stats, pictures, the party's slots, levels and experience changed and
// read by assembled scripts, checked in the party's own arrays; writes aimed
// outside the party, a stat row or the hero ids change nothing at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "data/general_data.h"
#include "game/world/experience.h"
#include "game/world/party.h"
#include "tests/commands/party_command_fixture.h"
#include "tests/support/data/party_fixture.h"

namespace {

// Three heroes: 0 grows HP 10..500 and learns attacks 4 and 6 at level 2;
// 1 and 2 are plain. Battle pictures 3, 4, 5, walking pictures 7, 8, 9.
class HeroCommands : public PartyCommandTest {
 protected:
  HeroCommands() {
    std::vector<HeroWords> heroes(3);
    // Each picture and palette number follows from the hero id: hero 1 gets battle picture 4 and
    // palette 11, walking picture 8 and palette 21.
    for (int h = 0; h < 3; ++h) heroes[h].name("H" + std::to_string(h)).level(0).sprites(3 + h, 10 + h, 7 + h, 20 + h);
    // Attack and level are stored one higher than their value, so 5 with 3 is attack 4 at level 2,
    // and 7 with 3 is attack 6 at level 2.
    heroes[0].stat(0, 10, 500).spell(0, 0, 5, 3).spell(1, 2, 7, 3);
    write_hero_records(heroes);
    // These two limits are the upper bounds the picture commands clamp to, so a request for 99
    // ends at 6 or 12.
    gen[GEN_LAST_HERO_SPRITE] = 6;
    gen[GEN_LAST_WALKABOUT_SPRITE] = 12;
  }
};

// A copy of everything a write could reach.
struct PartySnapshot {
  int slots[PARTY_SLOTS];
  // The middle index also tells the two pictures apart: STAT_SPRITE and STAT_PALETTE hold the
  // battle values in row 0 and the walking ones in row 1.
  int stats[PARTY_SLOTS][2][HERO_STAT_SLOTS];
  // Entry 0 is the experience gained since the last level, entry 1 the amount the next level
  // takes.
  int exp[PARTY_SLOTS][2];
  // Building one reads the party as it is now, so a fresh PartySnapshot() can be compared with an
  // earlier one.
  PartySnapshot() {
    std::memcpy(slots, party_slots, sizeof slots);
    std::memcpy(stats, hero_stats, sizeof stats);
    std::memcpy(exp, hero_exp, sizeof exp);
  }
  bool operator==(const PartySnapshot& o) const {
    return !std::memcmp(slots, o.slots, sizeof slots) && !std::memcmp(stats, o.stats, sizeof stats) &&
           !std::memcmp(exp, o.exp, sizeof exp);
  }
};

TEST_F(HeroCommands, WritesOutsideTheirRangeChangeNothing) {
  // Slots hold the hero id plus one, with 0 for empty, so this puts hero 0 in slot 0.
  add_hero(1, 0, -1);
  add_hero(2, 1, -1);
  add_hero(3, 40, -1);
  // A non-zero fill makes a stray write of 0 show up as well.
  for (auto& slot : hero_stats)
    for (auto& row : slot) std::fill(std::begin(row), std::end(row), 5);
  const char* calls[] = {
      "(cmd 83 41 0 77 0)",  "(cmd 83 -1 0 77 0)", "(cmd 83 0 14 77 0)", "(cmd 83 0 -1 77 0)",
      "(cmd 83 0 0 77 2)",   "(cmd 83 0 0 77 -1)",
      "(cmd 67 -1)",  "(cmd 67 60)",  "(cmd 67 2147483647)",  // hero ids no slot holds
      "(cmd 89 41 0)", "(cmd 89 0 -1)", "(cmd 89 2147483647 40)",
      "(cmd 68 -1)",  "(cmd 69 -1)",  // -1 is no hero, not the empty slots
      "(cmd 183 5 3 0)", "(cmd 272 5 100 0)", "(cmd 184 5 100)", "(cmd 445 5 1)",  // empty slot 5
      "(cmd 183 41 3 0)", "(cmd 183 0 -1 0)", "(cmd 272 0 -1 0)",
      "(cmd 110 41 1 0)", "(cmd 111 -1 1 0)",
  };
  // Taken after the setup and shared by the rows: since no call may change anything, a single
  // reference serves them all.
  const PartySnapshot before;
  for (const char* call : calls) {
    perform(call);
    EXPECT_TRUE(PartySnapshot() == before) << call;
    EXPECT_TRUE(script_errors().empty()) << call;
  }
}

TEST_F(HeroCommands, StatsAndPicturesReadClampedAndWriteTheirEntry) {
  hero_stats[40][1][13] = 123;
  // Reads clamp where writes are dropped: slot 50, stat 20 and row 5 fall back to the last valid
  // entry.
  EXPECT_EQ(result("(cmd 64 50 20 5)"), 123) << "slot 40, stat 13, row 1";
  perform("(cmd 83 2 7 -40 1)");
  EXPECT_EQ(hero_stats[2][1][7], -40);
  EXPECT_EQ(result("(cmd 64 2 7 1)"), -40);
  struct Case {
    const char* call;
    int row, stat, want;
  } cases[] = {
      {"(cmd 110 3 99 0)", 0, STAT_SPRITE, 6},     {"(cmd 110 3 99 1)", 1, STAT_SPRITE, 12},
      {"(cmd 110 3 -4 7)", 1, STAT_SPRITE, 0},     {"(cmd 111 3 -5 0)", 0, STAT_PALETTE, -1},
      {"(cmd 111 3 40000 1)", 1, STAT_PALETTE, 32767},
  };
  for (const Case& c : cases) {
    perform(c.call);
    EXPECT_EQ(hero_stats[3][c.row][c.stat], c.want) << c.call;
    EXPECT_EQ(result("(cmd " + std::to_string(c.stat == STAT_SPRITE ? 112 : 113) + " 3 " + std::to_string(c.row) + ")"),
              c.want)
        << c.call;
  }
}

TEST_F(HeroCommands, DefinitionPicturesNeedAFilledSlotAndAType) {
  add_hero(2, 4, -1);
  // Cleared first, so the expected values can only come from the hero's definition.
  hero_stats[4][0][STAT_SPRITE] = hero_stats[4][1][STAT_PALETTE] = 0;
  perform("(cmd 449 4 0)");
  perform("(cmd 450 4 1)");
  EXPECT_EQ(hero_stats[4][0][STAT_SPRITE], 4);
  EXPECT_EQ(hero_stats[4][1][STAT_PALETTE], 21);
  perform("(cmd 449 4 2)");
  EXPECT_EQ(script_errors(), std::vector<std::string>{"Scripterr(4): cmd449: invalid in or out of battle 2"});
  // A slot outside the party is reported, unlike the empty slot tried next.
  perform("(cmd 449 41 0)");
  EXPECT_EQ(script_errors().size(), 1u);
  perform("(cmd 449 5 0)");  // empty: silent
  EXPECT_TRUE(script_errors().empty());
}

TEST_F(HeroCommands, HeroesJoinLeaveAndMoveBetweenSlots) {
  // Hero ids run from 0 to 2, which is what makes the 3 below one too many.
  gen[GEN_LAST_HERO] = 2;
  perform("(cmd 67 0)");  // an empty party: nothing to delete
  party_slots[1] = 2;
  perform("(cmd 66 0)");
  EXPECT_EQ(party_slots[0], 1) << "the lowest empty slot";
  perform("(cmd 66 3)");  // past the last hero
  EXPECT_EQ(party_size(40), 2);
  perform("(cmd 67 0)");
  // Deleting leaves a gap; the hero in slot 1 does not move down.
  EXPECT_EQ(party_slots[0], 0);
  perform("(cmd 67 1)");
  EXPECT_EQ(party_slots[1], 2) << "the only hero stays";

  // Slots 38 to 40 stay empty, yet joining does not use them.
  std::fill_n(party_slots, 38, 3);
  perform("(cmd 66 0)");
  EXPECT_EQ(std::count(party_slots, party_slots + PARTY_SLOTS, 1), 0) << "slots 0-37 full";
  EXPECT_EQ(party_slots[38], 0);

  std::fill_n(party_slots, PARTY_SLOTS, 0);
  party_slots[0] = 1;
  party_slots[5] = 3;
  party_slots[38] = 2;
  perform("(cmd 68 0)");  // the leader out: to slot 40, then slot 5 fills the active party
  EXPECT_EQ(party_slots[40], 1);
  EXPECT_EQ(party_slots[0], 3);
  EXPECT_EQ(party_slots[5], 0);
  perform("(cmd 69 0)");  // back in, into the first empty active slot
  EXPECT_EQ(party_slots[1], 1);
  EXPECT_EQ(party_slots[40], 0);
  // A swap of both slots: hero 1 comes in from slot 38 and hero 0 takes its place.
  perform("(cmd 89 1 38)");
  EXPECT_EQ(party_slots[1], 2);
  EXPECT_EQ(party_slots[38], 1);
}

TEST_F(HeroCommands, LevelsAndExperience) {
  add_hero(1, 0, -1);
  perform("(cmd 183 0 2 0)");
  EXPECT_EQ(hero_stats[0][0][STAT_LEVEL], 2);
  EXPECT_EQ(result("(cmd 185 0)"), 2) << "levels gained";
  // The step from level 2 to 3 takes 54; after the 10 points given below, 44 remain.
  EXPECT_EQ(hero_exp[0][1], 54);
  EXPECT_EQ(result("(cmd 186 0 -1)"), 2) << "two spells learnt at level 2";
  EXPECT_EQ(result("(cmd 186 0 0)"), 4);
  EXPECT_EQ(result("(cmd 186 0 1)"), 6);
  EXPECT_EQ(result("(cmd 186 0 2)"), 0);
  perform("(cmd 184 0 10)");
  EXPECT_EQ(result("(cmd 269 0)"), 81) << "71 for levels 0 and 1, plus 10";
  EXPECT_EQ(result("(cmd 271 0)"), 44);
  // A total of 30 is below the 71 that level 2 needs, so the hero drops to level 1 and loses the
  // attacks of level 2.
  perform("(cmd 272 0 30 1)");
  EXPECT_EQ(hero_stats[0][0][STAT_LEVEL], 1);
  EXPECT_EQ(spell_lists[0][0][0], 0) << "forgotten above the level";
  perform("(cmd 445 0 0)");
  EXPECT_EQ(spell_lists[0][0][0], 0);

  struct Case {
    int level, want;
  } cases[] = {{2, 71}, {0, 0}, {-5, 0}, {1000, 0}, {INT_MAX, INT_MAX}};
  for (const Case& c : cases) {
    // The 0 listed for level 1000 is not used; the expected value comes from the game's own
    // formula.
    const int want = c.level == 1000 ? static_cast<int>(experience_to_level(1000)) : c.want;
    EXPECT_EQ(result("(cmd 270 " + std::to_string(c.level) + ")"), want) << c.level;
  }
  perform("(cmd 183 0 2147483647 0)");  // answered at once, sums capped
  EXPECT_EQ(hero_stats[0][0][STAT_LEVEL], INT_MAX);
  EXPECT_EQ(hero_exp[0][1], EXPERIENCE_CAP);
  EXPECT_EQ(result("(cmd 269 0)"), INT_MAX);
  EXPECT_EQ(result("(cmd 271 0)"), EXPERIENCE_CAP);
  EXPECT_EQ(result("(cmd 269 7)"), 0) << "an empty slot";
}

TEST_F(HeroCommands, PartyExperienceIsSharedAmongTheLiving) {
  struct Case {
    int living;
    bool to_all;
    int each;
  } cases[] = {{3, false, 33}, {2, false, 50}, {3, true, 25}};
  for (const Case& c : cases) {
    // Start over for each case, or experience from the one before would add to the totals.
    party_reset();
    for (int s = 0; s < 4; ++s) add_hero(2, s, -1);
    // Heroes with 0 HP count as dead: 100 points among 3 living give 33 each, rounded down, while
    // sharing with everyone divides by 4 and gives 25.
    for (int s = 0; s < 4; ++s) hero_stats[s][0][STAT_HP] = s < c.living ? 1 : 0;
    gen[GEN_MORE_OPTION_BITS] = c.to_all ? 1 << OPT2_EXP_TO_ALL : 0;
    perform("(cmd 184 -1 100)");
    // A share can raise a level, which moves points out of hero_exp entry 0, so the cost of the
    // levels reached is added back before comparing.
    for (int s = 0; s < 4; ++s)
      EXPECT_EQ(hero_exp[s][0] + experience_to_level(hero_stats[s][0][STAT_LEVEL]),
                s < c.living || c.to_all ? c.each : 0)
          << c.living << " living, slot " << s;
  }
}

}  // namespace
