// An enemy's record loaded into its slot, and one enemy turned into another.
#include "battle/enemy_slots.h"

#include <gtest/gtest.h>

#include "tests/battle/enemy_fixture.h"
#include "tests/support/data/log_capture.h"

namespace {

using EnemySlots = EnemyTest;

// Enemy number 2 stands for the second record, and entry 2 loads it into slot 6. Some fields are
// written as single bytes to pin down their place in the file.
TEST_F(EnemySlots, AnEnemyComesFromItsRecordBytes) {
  EnemyRecord e;
  // The length is set after name(), which would otherwise write 16 over it. The loaded name must
  // still end at 16 characters.
  e.name("ABCDEFGHIJKLMNOP").word(ENEMY_NAME_LENGTH, 20);  // a length past the 16 characters
  e.hp(30).stat(1, 4).stat(11, 2);
  // Each group has eight bits, one per element or type: absorb starts at 16, so bit 17 is element
  // 1, and the enemy types start at 24, so bit 26 is type 2.
  e.bit(17).bit(26).bit(56).bit(64);  // absorbs element 1, type 2, boss, ignored when alone
  e.word(ENEMY_DEATH_TICKS, 0).word(ENEMY_DEATH_SOUND, 7).word(ENEMY_CURSOR_X, 5).word(ENEMY_CURSOR_Y, -3);
  std::vector<uint8_t> bytes = words_to_bytes(EnemyRecord().w);  // enemy 0 unused
  std::vector<uint8_t> one = words_to_bytes(e.w);
  one[2 * ENEMY_PICTURE_SIZE] = 1;  // medium, 50 x 50
  // These two bytes fill the first bit word. The bits set above lie in later words and are not
  // overwritten.
  one[2 * ENEMY_BITS] = 0x04;       // weak to element 2
  one[2 * ENEMY_BITS + 1] = 0x02;   // bit 9: strong against element 1
  bytes.insert(bytes.end(), one.begin(), one.end());
  write_enemy_bytes(bytes);
  // The record's own death animation is 0, so this default is taken.
  gen[GEN_ENEMY_DEATH_ANIM] = 3;
  entry(2, 2, 30, 40);
  load(2, true);
  const Combatant& who = f.c[6];
  EXPECT_EQ(who.name, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(who.present, 1);
  EXPECT_EQ(who.w, 50);
  EXPECT_EQ(who.h, 50);
  EXPECT_EQ(who.home_x, 30);
  EXPECT_EQ(who.y, 40);
  EXPECT_EQ(who.stat_cur[0], 30);
  EXPECT_EQ(who.stat_max[1], 4);
  EXPECT_EQ(who.stat_cur[11], 2);
  EXPECT_EQ(who.weak[2], -1);
  EXPECT_EQ(who.strong[1], -1);
  EXPECT_EQ(who.absorb[1], -1);
  EXPECT_EQ(who.enemy_type[2], -1);
  // A set flag is -1, so a sum of 0 means that none of these neighbouring flags was set by
  // mistake.
  EXPECT_EQ(who.weak[1] + who.strong[2] + who.absorb[2] + who.enemy_type[1], 0);
  EXPECT_EQ(who.boss, -1);
  EXPECT_EQ(who.ignored_when_alone, -1);
  EXPECT_EQ(who.no_flee + who.dies_without_boss + who.harmed_by_cure, 0);
  EXPECT_EQ(who.dissolve_type, 3) << "the game's default";
  // The record gives 0 ticks, so the time comes from the picture: 50 / 2 = 25.
  EXPECT_EQ(who.dissolve_ticks, 25) << "half the width";
  EXPECT_EQ(who.cursor_x, 20);
  EXPECT_EQ(who.cursor_y, -3);
  EXPECT_EQ(who.death_sound, 7);
  EXPECT_EQ(who.last_hurt_by, -1);
  // The word table is indexed by formation entry, not by enemy number or slot.
  EXPECT_EQ(words[2][ENEMY_STATS], 30);
}

TEST_F(EnemySlots, BadSizesAndEnemyNumbersAreHeldWhereTheyIndex) {
  EnemyRecord big, dissolving;
  big.hp(5).word(ENEMY_PICTURE_SIZE, 7);
  // The death animation is stored as type + 1, since 0 asks for the default. The large picture is
  // 80 wide, so 80 / 5 = 16 ticks.
  dissolving.hp(5).word(ENEMY_DEATH_ANIM, 5).word(ENEMY_PICTURE_SIZE, 2);  // type 4: a fifth of the width
  write_enemies({big, dissolving});
  LogCapture log;
  entry(0, 1);
  entry(1, 2);
  entry(2, -3);
  entry(3, 9);  // past the last enemy
  for (int k = 0; k < 4; ++k) load(k, true);
  EXPECT_EQ(f.c[4].w, 34) << "read as a small enemy";
  EXPECT_TRUE(log.contains("load_enemy_slot: bad enemy picture size 7"));
  EXPECT_EQ(f.c[5].dissolve_ticks, 16);
  EXPECT_EQ(f.c[6].present, 0) << "a negative enemy number is an empty entry";
  EXPECT_EQ(f.c[7].stat_cur[0], 0) << "an enemy past the end reads as an empty record";
  LogCapture none;
  // Entry 8 would be slot 12, past the fighters' slots 0 to 11, so it is refused and logged.
  load(8, true);
  load(-1, true);
  EXPECT_TRUE(none.contains("load_enemy_slot: bad formation entry 8"));
}

TEST_F(EnemySlots, ChangefoeKeepsThePlaceAndFollowsTheStatRules) {
  EnemyRecord small, large;
  small.name("Imp").hp(20).stat(2, 10);
  large.name("Ogre").hp(30).stat(2, 6).word(ENEMY_PICTURE_SIZE, 2);
  write_enemies({small, large});
  entry(0, 1, 100, 50);
  load(0, true);
  f.c[4].stat_cur[0] = 5;
  // The enemy stands 10 right of its home, and the change must keep that offset.
  f.c[4].x = 110;
  // The HP follow rule 2, which keeps the proportion, and the other stats rule 3, which only
  // lowers a value above the new maximum.
  changefoe(0, 2, formation, words, f.c, 2, 3);
  const Combatant& who = f.c[4];
  EXPECT_EQ(who.name, "Ogre");
  EXPECT_EQ(formation[0], 2);
  // The old picture is 34 wide at 100, so its centre is 117, and 117 - 80 / 2 = 77.
  EXPECT_EQ(who.home_x, 77) << "centred on the old picture";
  EXPECT_EQ(who.x, 87);
  // The bottom edge was 50 + 34 = 84, and 84 - 80 = 4.
  EXPECT_EQ(who.home_y, 4) << "bottom kept";
  EXPECT_EQ(who.w, 80);
  EXPECT_EQ(who.stat_cur[0], 8) << "30 / 20 x 5 = 7.5, to even";
  EXPECT_EQ(who.stat_max[0], 30);
  EXPECT_EQ(who.stat_cur[2], 6) << "held to the new maximum";
  LogCapture log;
  changefoe(1, 2, formation, words, f.c, 1, 1);
  changefoe(0, 0, formation, words, f.c, 1, 1);
  EXPECT_TRUE(log.contains("changefoe doesn't work on empty slot 1 2"));
  EXPECT_TRUE(log.contains("changefoe: bad enemy 0"));
  // Both refused calls leave the formation as it was.
  EXPECT_EQ(formation[0], 2);
}

// Rule 1 fills the stat, rule 2 scales it, rule 3 holds it to the new maximum and rule 0 leaves it
// alone. Under rule 2, 7 of 20 becomes 10.5 of 30 and rounds to the even 10, and an old maximum of
// 0 gives 0 instead of a division by zero.
TEST(EnemyStatRule, EachRuleSetsTheCurrentValue) {
  struct Case {
    int rule, cur, old_max, v, expect;
  } cases[] = {{1, 5, 20, 30, 30}, {2, 5, 20, 30, 8}, {2, 7, 20, 30, 10}, {2, 5, 0, 30, 0},
               {3, 50, 20, 30, 30}, {3, 5, 20, 30, 5}, {0, 5, 20, 30, 5}};
  for (const Case& k : cases) {
    Combatant who;
    who.stat_cur[3] = k.cur;
    who.stat_max[3] = k.old_max;
    apply_stat_rule(who, 3, k.v, k.rule);
    EXPECT_EQ(who.stat_cur[3], k.expect) << k.rule << " " << k.cur;
    EXPECT_EQ(who.stat_max[3], k.v);
  }
}

}  // namespace
