/*
 * Pins down the edge cases of the shared helpers for numbers, random draws, text and paths, mostly
 * through tables of inputs and expected results. The random tests replace process-wide hooks, the
 * random source and the wall clock, and put them back with nullptr, because later tests would
 * otherwise draw from the fixed values.
 */
#include "data/util.h"

#include <climits>

#include "platform/platform.h"
#include "tests/support/test_support.h"

TEST(Util, ClampMinMax) {
  struct Case { int v, lo, hi, want; };
  // With the limits crossed the upper one is tested first and its result stands: 4 is above 3 and
  // gives 3, while 2 is not and is then raised to 5.
  for (Case c : {Case{5, 0, 3, 3}, {-2, 0, 3, 0}, {2, 0, 3, 2}, {4, 5, 3, 3}, {2, 5, 3, 5}})
    EXPECT_EQ(clampint(c.v, c.lo, c.hi), c.want) << c.v << " " << c.lo << " " << c.hi;
  EXPECT_EQ(clampdouble(4.0, 5.0, 3.0), 3.0);
  EXPECT_EQ(clampdouble(2.0, 5.0, 3.0), 5.0);
  EXPECT_EQ(minint(3, -1), -1);
  EXPECT_EQ(maxint(3, -1), 3);
}

TEST(Util, WrapstepWrapsOnceAndNeverOverflows) {
  struct Case { int v, lo, hi, step, want; };
  // One span is added or taken off at most: 5 + 25 = 30, less the 10 values of 0..9, is 20, still
  // out of range. INT_MAX + 1 must be worked out in a wider type, or the sum overflows before it
  // can wrap.
  for (Case c : {Case{9, 0, 9, 1, 0}, {0, 0, 9, -1, 9}, {5, 0, 9, 25, 20}, {4, 0, 9, 1, 5},
                 {1, 1, 3, -1, 3}, {INT_MAX, INT_MIN, INT_MAX, 1, INT_MIN}, {'x', 0, 255, -256, 'x'}})
    EXPECT_EQ(wrapstep(c.v, c.lo, c.hi, c.step), c.want) << c.v << " " << c.step;
}

static double fixed_random;
static double fixed_source() { return fixed_random; }

TEST(Util, RandomnearCoversNMinusDToNPlusDMinus1) {
  set_random_source(fixed_source);
  fixed_random = 0.0;
  EXPECT_EQ(randomnear(100, 10), 90);
  fixed_random = 0.999999;
  // d is 10 percent of 100, so there are 20 possible results: 0.999999 x 20 truncates to 19, and
  // 90 + 19 = 109.
  EXPECT_EQ(randomnear(100, 10), 109);
  EXPECT_EQ(randomnear(77, 0), 77);
  fixed_random = 0.0;
  EXPECT_EQ(randomnear(25, 10), 23);  // d = 2.5 rounds to 2 (halves to even)
  // 14 x 75 / 100 is 10.5 (d = 10), which 14 / 100 x 75 in doubles misses.
  EXPECT_EQ(randomnear(14, 75), 4);
  EXPECT_EQ(randomnear(35, 90), 3);  // 31.5: d = 32
  // d takes the sign of n: -10.5 rounds to -10, and a draw of 0 gives -14 + 10 = -4.
  EXPECT_EQ(randomnear(-14, 75), -4);
  set_random_source(nullptr);
  for (int i = 0; i < 200; ++i) {
    int r = randomnear(100, 10);
    EXPECT_GE(r, 90);
    EXPECT_LE(r, 109);
  }
}

TEST(Util, RandomSeedRepeatsSequenceAndStaysInUnitRange) {
  random_seed(1.0);
  double a = random_unit(), b = random_unit();
  random_seed(1.0);
  EXPECT_EQ(random_unit(), a);
  EXPECT_EQ(random_unit(), b);
  random_seed_from_clock();
  for (int i = 0; i < 1000; ++i) {
    double r = random_unit();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
}

// The seed from the clock reads the platform's wall clock, so a fixed one replays.
TEST(Util, RandomSeedFromAFixedClockGivesTheSameDraws) {
  plat_set_wall_clock([] { return 1234.5; });
  random_seed(7.0);
  random_seed_from_clock();
  double a = random_unit(), b = random_unit();
  // Another seed and a discarded draw move the generator elsewhere, so the matching draws below
  // show that seeding from the clock leaves nothing of the earlier state.
  random_seed(8.0);
  random_unit();
  random_seed_from_clock();
  EXPECT_EQ(random_unit(), a);
  EXPECT_EQ(random_unit(), b);
  random_seed(1234.5);
  EXPECT_EQ(random_unit(), a);
  plat_set_wall_clock(nullptr);
}

TEST(Util, Padtowidth) {
  EXPECT_EQ(padtowidth("ab", " ", 5), "ab   ");
  EXPECT_EQ(padtowidth("abcdefg", " ", 5), "abcde");
  // The pad is added whole while the text is too short: "a" becomes "axy", 3 long, then "axyxy", 5
  // long. The empty pad below has to be caught, as adding it would never reach the width.
  EXPECT_EQ(padtowidth("a", "xy", 4), "axyxy");  // a long pad can overshoot
  EXPECT_EQ(padtowidth("abc", "", 9), "abc");
}

TEST(Util, Isintstring) {
  struct Case { const char* text; int want; };
  // True is -1. Leading spaces and the &H form pass, but a redundant zero, a signed zero or
  // anything after the number fails.
  for (Case c : {Case{"12", -1}, {"-7", -1}, {"0", -1}, {" 12", -1}, {"&H1F", -1},
                 {"12a", 0}, {"00", 0}, {"-0", 0}, {"", 0}, {"12 ", 0}, {"abc", 0}})
    EXPECT_EQ(isintstring(c.text), c.want) << '"' << c.text << '"';
}

TEST(Util, TextToIntPrefixes) {
  struct Case { const char* text; int want; };
  // Reading stops at the first character that does not fit, and large values keep their low 32
  // bits: 4294967297 is 2^32 + 1 and gives 1.
  for (Case c : {Case{"  42xyz", 42}, {"-15", -15}, {"+3", 3}, {"&hff", 255}, {"&O17", 15},
                 {"&B101", 5}, {"&HFFFFFFFF", -1}, {"x1", 0}, {"4294967297", 1}})
    EXPECT_EQ(text_to_int(c.text), c.want) << c.text;
}

TEST(Util, Parseintdefault) {
  struct Case { const char* text; int want; };
  // Unlike text_to_int, trailing characters or a plus sign give the default. A lone minus counts
  // as a number with no digits, 0, and 2147483648 wraps to INT_MIN.
  for (Case c : {Case{"  42", 42}, {"-15", -15}, {"4-2", 9}, {"42 ", 9}, {"", 9}, {"   ", 9},
                 {"-", 0}, {"+5", 9}, {"2147483648", INT_MIN}, {"4294967295", -1}})
    EXPECT_EQ(parseintdefault(c.text, 9), c.want) << '"' << c.text << '"';
}

TEST(Util, PathHelpersKeepSlashesAndLeaveCallerAlone) {
  std::string path = "/home/me/games/";
  EXPECT_EQ(pathlastpart(path), "games");
  EXPECT_EQ(path, "/home/me/games/");
  struct Case { const char* path; const char* last; const char* folder; };
  // Backslashes separate too, and the folder comes back with forward slashes. A file directly
  // under the root has an empty folder, not "/".
  for (Case c : {Case{"name.rpg", "name.rpg", ""}, {"/a", "a", ""}, {"a/b/c.txt", "c.txt", "a/b"},
                 {"a\\b\\c", "c", "a/b"}, {"/", "", ""}, {"", "", ""}}) {
    EXPECT_EQ(pathlastpart(c.path), c.last) << c.path;
    EXPECT_EQ(pathfolder(c.path), c.folder) << c.path;
  }
}

TEST(Util, ExtensionsOnlyInLastComponent) {
  struct Case { const char* path; const char* ext; const char* stripped; };
  for (Case c : {Case{"game.rpg", "rpg", "game"}, {"dir/a.b.c", "c", "dir/a.b"},
                 {"my.games/readme", "", "my.games/readme"}, {"my.games\\readme", "", "my.games\\readme"},
                 {"noext", "", "noext"}, {"trail.", "", "trail"}}) {
    EXPECT_EQ(fileextension(c.path), c.ext) << c.path;
    EXPECT_EQ(stripextension(c.path), c.stripped) << c.path;
  }
}

TEST(Util, CharacterFilters) {
  // The byte wraps from 255 to 0, and the zero stays in the string as a character instead of
  // ending it.
  EXPECT_EQ(shiftchars(std::string(1, '\xFF'), 1), std::string(1, '\0'));
  EXPECT_EQ(shiftchars("b", -1), "a");
  EXPECT_EQ(keepchars("a1b2c3", "0123456789"), "123");
  EXPECT_EQ(removechars("a1b2c3", "0123456789"), "abc");
  EXPECT_EQ(escapechars("a\"b", "\""), "a\\\"b");
}

TEST_F(TempDirTest, TouchfileCreatesButKeepsContent) {
  touchfile("new.txt");
  EXPECT_TRUE(file_present("new.txt"));
  write_text_file("old.txt", "keep");
  // Opening the file for plain writing would empty it, so an existing one must be left as it is.
  touchfile("old.txt");
  EXPECT_EQ(read_text_file("old.txt"), "keep");
}
