/*
 * Tests loading and saving of 256-colour master palettes in a temporary folder. loadpalette tries
 * palettes.bin first, then the older six-bit game.mas, then the built-in default, and a game with
 * neither file gets an error. savepalette writes a record only into an existing palettes.bin with
 * a sound header, and write_old_master_palette goes the other way, from palettes.bin to game.mas.
 * The fixture builds both file kinds and gives pal known colours, so a test can tell loaded bytes
 * from untouched ones.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "data/game_paths.h"
#include "data/general_data.h"
#include "gfx/palette.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

class PaletteFiles : public TempDirTest {
 protected:
  PaletteFiles() {
    working_folder = dir.path();
    game_prefix = dir.file("game");
    // The fields run blue, green, red, spare, so this is blue 1, green 2, red 3. The 99 shows
    // whether a load touches the spare byte.
    for (auto& c : pal) c = RGBcolor{1, 2, 3, 99};
  }
  ~PaletteFiles() override {
    working_folder.clear();
    game_prefix.clear();
  }
  // "palettes.bin" with a header of the given sizes and records where
  // entry i of palette n is (n * 10 + i % 7, i, 255 - i).
  void write_palettes_bin(int header, int record, int count) {
    // The first two words are the header's own size and the size of a record. A reader must use
    // both, and the fillers 0xEE and 0xAA show up as wrong colours if it assumes fixed offsets.
    std::vector<uint8_t> b = words_to_bytes({header, record});
    b.resize(header, 0xEE);
    for (int n = 0; n < count; ++n) {
      for (int i = 0; i < 256; ++i) {
        b.push_back(static_cast<uint8_t>(n * 10 + i % 7));
        b.push_back(static_cast<uint8_t>(i));
        b.push_back(static_cast<uint8_t>(255 - i));
      }
      // A record needs at least 768 bytes, 256 colours of three; anything above that is padding.
      b.resize(b.size() + record - 768, 0xAA);
    }
    write_file("palettes.bin", b);
  }
  // ".mas": BSAVE of 768 words, each colour 6-bit red, green, blue.
  void write_mas(int r, int g, int b) {
    std::vector<int> w;
    for (int i = 0; i < 256; ++i) w.insert(w.end(), {r, g, b});
    write_file("game.mas", bsave_words(w));
  }
  RGBcolor pal[256];
};

TEST_F(PaletteFiles, ReadsRecordsAfterTheHeaderAndKeepsSpareBytes) {
  // Palette 2 starts at 6 + 2 * 800 = 1606. Its entry 9 is red 2 * 10 + 9 % 7 = 22, green 9 and
  // blue 255 - 9 = 246.
  write_palettes_bin(6, 800, 3);
  loadpalette(pal, 2);
  EXPECT_EQ(pal[9].r, 22);
  EXPECT_EQ(pal[9].g, 9);
  EXPECT_EQ(pal[9].b, 246);
  EXPECT_EQ(pal[9].a, 99);
  loadpalette(pal, 7);  // past the end of the file: black
  EXPECT_EQ(pal[9].g, 0);
}

TEST_F(PaletteFiles, NegativeNumberLoadsPaletteZero) {
  write_palettes_bin(4, 768, 2);
  LogCapture log;
  loadpalette(pal, -3);
  EXPECT_TRUE(log.contains("loadpalette: invalid palnum -3"));
  // Entries 1 and 8 both have red 1 in palette 0; palette 1 would give 11.
  EXPECT_EQ(pal[1].r, 1);
  EXPECT_EQ(pal[8].r, 1);
}

TEST_F(PaletteFiles, OldSixBitPalette) {
  write_mas(63, 1, 0);
  loadpalette(pal, 0);
  EXPECT_EQ(pal[100].r, 255);
  EXPECT_EQ(pal[100].g, 7);
  EXPECT_EQ(pal[100].b, 0);
}

TEST_F(PaletteFiles, ACorruptHeaderFallsBackToTheOldPaletteThenTheDefault) {
  RGBcolor def[256];
  load_default_master_palette(def);
  // A header of 2 bytes cannot hold its own two words, and a record of 700 cannot hold 768 colour
  // bytes. The bad values are patched into a valid file, so nothing else in it is wrong.
  for (auto [h, r] : {std::pair{2, 768}, std::pair{4, 700}}) {
    write_palettes_bin(4, 768, 1);
    std::vector<uint8_t> b = read_file("palettes.bin");
    b[0] = static_cast<uint8_t>(h);
    b[2] = static_cast<uint8_t>(r), b[3] = static_cast<uint8_t>(r >> 8);
    write_file("palettes.bin", b);
    LogCapture log;
    loadpalette(pal, 0);
    EXPECT_TRUE(log.contains("palettes.bin: corrupt header")) << h << "," << r;
    EXPECT_EQ(pal[247].b, def[247].b);
    // The same corrupt file is now accompanied by a game.mas, which is used before the default is.
    write_mas(63, 63, 63);
    loadpalette(pal, 0);
    EXPECT_EQ(pal[247].b, 255);
    // Removed so that the next bad header again meets a folder without the old palette.
    std::remove("game.mas");
    // Nothing is ever written through a corrupt header.
    std::vector<uint8_t> before = read_file("palettes.bin");
    savepalette(pal, 0);
    EXPECT_EQ(read_file("palettes.bin"), before);
  }
}

TEST_F(PaletteFiles, NeitherLumpLeavesThePaletteReadable) {
  TestGraphics graphics;
  for (int i = 0; i < 3; ++i) test_backend_press(57);  // in case the error screen waits for a key
  LogCapture log;
  loadpalette(pal, 0);
  EXPECT_TRUE(log.contains("master palette missing from " + game_prefix));
  // The fixture's red 3 and blue 1 are still there.
  EXPECT_EQ(pal[5].r, 3);
  EXPECT_EQ(pal[5].b, 1);
}

TEST_F(PaletteFiles, SaveWritesOneRecordPaddedWithZeros) {
  write_palettes_bin(4, 770, 2);
  // Colours are blue first in memory but red first in the file, so entry 200 is stored as 200, 8,
  // 7.
  for (int i = 0; i < 256; ++i) pal[i] = RGBcolor{7, 8, static_cast<unsigned char>(i), 0};
  savepalette(pal, 1);
  std::vector<uint8_t> b = read_file("palettes.bin");
  ASSERT_EQ(b.size(), 4u + 2 * 770);
  size_t rec = 4 + 770;
  EXPECT_EQ(b[rec + 3 * 200], 200);
  EXPECT_EQ(b[rec + 3 * 200 + 1], 8);
  EXPECT_EQ(b[rec + 3 * 200 + 2], 7);
  // The two bytes after the colours held 0xAA before, so zeros here mean the save wrote the whole
  // 770-byte record.
  EXPECT_EQ(b[rec + 768], 0);
  EXPECT_EQ(b[rec + 769], 0);
  EXPECT_EQ(b[4 + 768], 0xAA);  // record 0 untouched
  std::remove("palettes.bin");
  savepalette(pal, 0);  // no file: nothing
  EXPECT_FALSE(file_present("palettes.bin"));
}

TEST_F(PaletteFiles, WriteOldPaletteInSixBits) {
  write_palettes_bin(4, 768, 1);
  std::vector<uint8_t> b = read_file("palettes.bin");
  b[4] = 255, b[5] = 7, b[6] = 0;  // entry 0 of palette 0
  write_file("palettes.bin", b);
  // gen is shared by the whole program, so the value is put back after the call for later tests.
  int saved = gen[78];
  gen[78] = 0;
  write_old_master_palette();
  gen[78] = saved;
  std::vector<uint8_t> m = read_file("game.mas");
  // Seven header bytes and 768 words. The header ends in the data length, 0 and 6 for 0x0600 =
  // 1536; then entry 0 follows as words, 255 turned back into 63 and 7 into 1.
  ASSERT_EQ(m.size(), 7u + 1536);
  EXPECT_EQ(std::vector<uint8_t>(m.begin(), m.begin() + 13), (std::vector<uint8_t>{0xFD, 0x99, 0x99, 0, 0, 0, 6, 63, 0, 1, 0, 0, 0}));
}

}  // namespace
