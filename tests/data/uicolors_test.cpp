/*
 * Checks how interface colours and sprite default palettes are read, saved, defaulted and clamped,
 * using small binary files written into a temporary folder. The fixture points working_folder at
 * that folder and sets the last palette number in gen, which decides the palettes that may be
 * loaded or saved. Each test writes the files it needs before calling a loader, since a missing
 * file is a case of its own with defaults or guesses as the outcome.
 */
#include "data/uicolors.h"

#include <vector>

#include "data/binsize.h"
#include "data/default_palettes.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

class UIColorsFile : public TempDirTest {
 protected:
  void SetUp() override {
    working_folder = dir.path();
    // Palettes 0 and 1 exist; the tests use 2 as the first number past the end.
    gen[GEN_LAST_MASTER_PALETTE] = 1;
  }
};

TEST_F(UIColorsFile, WithoutTheFileEveryPaletteGetsTheDefaults) {
  int want[UI_COLOR_COUNT], got[UI_COLOR_COUNT];
  DefaultUIColors(want);
  EXPECT_EQ(want[1], 144);
  EXPECT_EQ(want[18], 242);
  EXPECT_EQ(want[47], 160);
  EXPECT_EQ(want[48], 0);
  for (int n : {-1, 0, 5}) {
    LoadUIColors(got, n);
    EXPECT_EQ(std::vector<int>(got, got + 63), std::vector<int>(want, want + 63)) << n;
  }
  OldDefaultUIColors(got);
  // Box styles take two entries each from 18 on: style 3 has 18 + 2 x 3 = 24 and 25, and the last
  // style, 14, has 46 and 47.
  EXPECT_EQ(got[18 + 6], 66);  // box style 3
  EXPECT_EQ(got[19 + 6], 76);
  EXPECT_EQ(got[46], 242);
}

TEST_F(UIColorsFile, RecordsAreReadAtTheRecordedSize) {
  std::vector<int> words(2 * 63, 0);
  words[63 + 13] = -1;  // palette 1, entry 13
  words[63 + 62] = 9;
  write_file("uicolors.bin", words_to_bytes(words));
  // Word 7 holds the record size in bytes: 126 / 2 = 63 words, so palette 1 starts at word 63 of
  // the file.
  write_file("binsize.bin", words_to_bytes({0, 0, 0, 0, 0, 0, 0, 126}));
  int got[UI_COLOR_COUNT];
  LoadUIColors(got, 1);
  EXPECT_EQ(got[13], -1);
  EXPECT_EQ(got[62], 9);
  EXPECT_EQ(got[0], 0);
  LoadUIColors(got, 2);  // past gen[79]: defaults
  EXPECT_EQ(got[1], 144);
}

TEST_F(UIColorsFile, SavingOutOfRangeIsRefused) {
  write_file("binsize.bin", words_to_bytes({0, 0, 0, 0, 0, 0, 0, 126}));
  int colours[UI_COLOR_COUNT];
  DefaultUIColors(colours);
  SaveUIColors(colours, 1);
  // Saving palette 1 into a new file still leaves room for palette 0 before it.
  EXPECT_EQ(read_file("uicolors.bin").size(), 2u * 126u);
  LogCapture log;
  SaveUIColors(colours, 2);
  EXPECT_TRUE(log.contains("SaveUIColors: attempt to save colors out of range 2"));
  EXPECT_EQ(read_file("uicolors.bin").size(), 2u * 126u);
  int back[UI_COLOR_COUNT];
  LoadUIColors(back, 1);
  EXPECT_EQ(back[18], 242);
}

TEST_F(UIColorsFile, IndicesFromPackageDataAreClamped) {
  DefaultUIColors(uicolors);
  EXPECT_EQ(uicolor(-5), uicolors[0]);
  EXPECT_EQ(uicolor(99), uicolors[62]);
  EXPECT_EQ(clamp_box_style(20), 14);
  EXPECT_EQ(clamp_box_style(-3), 0);
}

TEST_F(UIColorsFile, DefaultPalettesPerSpriteSet) {
  EXPECT_EQ(get_default_palette(4, 10), -1);
  write_file("defpal4.bin", words_to_bytes({3, 0xFFFF, 5, 6}));
  EXPECT_EQ(get_default_palette(4, 10), 0);  // past the end of the 8-byte file
  EXPECT_EQ(get_default_palette(4, 1), -1);
  EXPECT_EQ(get_default_palette(4, 2), 5);
  LogCapture log;
  EXPECT_EQ(get_default_palette(4, -1), -1);
  EXPECT_EQ(get_default_palette(9, 0), -1);
  EXPECT_EQ(log.lines().size(), 2u);
  std::vector<int> pals(6, 9);
  save_default_palettes(5, pals, 2);
  EXPECT_EQ(read_file("defpal5.bin").size(), 6u);
  std::vector<int> back(6, 0);
  // The last argument is the highest record, not a count: 3 fills entries 0 to 3, and the save
  // above with 2 wrote three words.
  load_default_palettes(4, back, 3);
  EXPECT_EQ(back, (std::vector<int>{3, -1, 5, 6, 0, 0}));
}

TEST_F(UIColorsFile, GuessingTakesTheFirstAttackThatUsesASet) {
  gen[GEN_LAST_ATTACK] = 2;
  std::vector<int> dt6(3 * 40, 0);
  dt6[0] = 1, dt6[1] = 7;        // attack 0: set 1, palette 7
  dt6[40] = 1, dt6[41] = 8;      // attack 1: set 1 again
  dt6[80] = 2, dt6[81] = 4;      // attack 2: set 2
  write_file("game.dt6", words_to_bytes(dt6));
  game_prefix = dir.file("game");
  std::vector<int> pals(4, -9);
  load_default_palettes(6, pals, 3);  // no defpal6.bin: guessed
  // Set 1 keeps 7 from attack 0 although attack 1 says 8; sets 0 and 3, which no attack uses, get
  // 0 in place of the -9.
  EXPECT_EQ(pals, (std::vector<int>{0, 7, 4, 0}));
  LogCapture log;
  guess_default_palettes(8, pals, 3);
  EXPECT_TRUE(log.contains("Unknown sprite type: 8"));
}

}  // namespace
