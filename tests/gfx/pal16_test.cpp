/*
 * Checks the cache of 16-colour palettes against files in a temporary folder. SetUp starts the
 * cache and writes a game.pal with palettes 0 to 9; the tests then fetch palettes by number, by
 * default entry or by file name and look at colours, reference counts and table slots. A record is
 * keyed by file name and number, as in "game.pal#3", so requests for the same palette share one
 * object, and a save reaches whoever holds it. TearDown clears the cache, which keeps palettes
 * still referenced, so a test has to release what it holds before it ends.
 */
#include "gfx/pal16.h"

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "data/game_paths.h"
#include "gfx/pal16_file.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

// A ".pal" lump in the current layout; palette n holds the bytes 16n + 16 + i.
std::vector<uint8_t> pal_lump(int last) {
  // The header is eight 16-bit words, 16 bytes, and its second word is the number of the last
  // palette, not a count. pal_lump(9) therefore gives ten palettes in 16 + 160 = 176 bytes.
  std::vector<uint8_t> b = words_to_bytes({4444, last, 0, 0, 0, 0, 0, 0});
  for (int n = 0; n <= last; ++n)
    for (int i = 0; i < 16; ++i) b.push_back(static_cast<uint8_t>(16 * n + 16 + i));
  return b;
}

// The paths are globals read by the cache functions, so they are set before a test body asks for
// anything. The file is rewritten for each test because several of them delete, rename or replace
// it.
class Pal16Cache : public TempDirTest {
 protected:
  void SetUp() override {
    pal16_cache_init();
    game_prefix = dir.file("game");
    working_folder = dir.path();
    write_file(dir.file("game.pal"), pal_lump(9));
  }
  void TearDown() override { pal16_cache_clear(); }
};

TEST_F(Pal16Cache, SharedPalettesStayCachedUnreferenced) {
  Pal16* a = pal16_get(3, 0, 0);
  Pal16* b = pal16_get(3, 0, 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->refcount, 2);
  // Palette 3 starts at 16 * 3 + 16 = 64 and its sixteenth colour is 79.
  EXPECT_EQ(a->col[0], 64);
  EXPECT_EQ(a->col[15], 79);
  // pal16_release sets the caller's pointer to null, so the address is kept here to look at the
  // record afterwards. That works because a palette with no references stays in the table.
  Pal16* keep = a;
  pal16_release(a);
  pal16_release(b);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(keep->refcount, 0);
  // With the file gone, the next get can succeed only from the cached record, and its count goes
  // from 0 to 1.
  std::remove(dir.file("game.pal").c_str());
  Pal16* c = pal16_get(3, 0, 0);
  EXPECT_EQ(c, keep);
  EXPECT_EQ(c->refcount, 1);
  EXPECT_EQ(pal16_cache_find("game.pal#3"), 0);
  pal16_release(c);
}

TEST_F(Pal16Cache, PalettesPastTheLastOneAndDefaults) {
  LogCapture log;
  Pal16* p = pal16_get(9, 0, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->col[0], 160);
  EXPECT_EQ(p->col[15], 175);
  pal16_release(p);
  // The last palette is 9, so 10 fails and is logged.
  EXPECT_EQ(pal16_get(10, 0, 0), nullptr);
  EXPECT_TRUE(log.contains("failed to load palette 10"));
  // The log is emptied so that the next check sees just the default lookup, which is silent when
  // it finds nothing.
  log.clear();
  EXPECT_EQ(pal16_get(-1, 4, 2), nullptr);  // no default-palette file
  EXPECT_TRUE(log.lines().empty());
  // Number -1 asks for a default: the second argument picks the file defpal4.bin and the third the
  // word in it. Word 2 is 7, and palette 7 starts at 16 * 7 + 16 = 128.
  write_file(dir.file("defpal4.bin"), words_to_bytes({0, 0, 7, -1}));
  p = pal16_get(-1, 4, 2);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->col[0], 128);
  pal16_release(p);
  EXPECT_EQ(pal16_get(-1, 4, 3), nullptr);  // a stored -1 is no default
}

TEST_F(Pal16Cache, AFailedLoadIsRememberedUntilTheCacheIsClearedOrTheFileSaved) {
  const std::string file = dir.file("game.pal");
  std::remove(file.c_str());
  EXPECT_EQ(pal16_get(2, 0, 0), nullptr);
  // The file is now good and holds palettes 0 to 12, yet the next get still fails, since the
  // earlier failure has its own record under the same key.
  write_file(file, pal_lump(12));
  LogCapture log;
  EXPECT_EQ(pal16_get(2, 0, 0), nullptr);  // not looked up again, and logged as before
  EXPECT_TRUE(log.contains("failed to load palette 2"));
  // Clearing drops the remembered failure, so the file is read again and palette 2 gives 16 * 2 +
  // 16 = 48.
  pal16_cache_clear();
  Pal16* p = pal16_get(2, 0, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->col[0], 48);
  pal16_release(p);
  // Saving palette 14 makes 13 as well: the failure of 13 is forgotten.
  EXPECT_EQ(pal16_get(13, 0, 0), nullptr);
  // One int carries two colours, low byte first, and eight ints make a palette. 0x0605 becomes
  // colours 5, 6, 5, 6 and so on; palette 13, created to fill the gap up to 14, is zeros.
  std::vector<int> slots(8, 0x0605);
  savepal16(slots, 0, 14);
  for (int n : {13, 14}) {
    p = pal16_get(n, 0, 0);
    ASSERT_NE(p, nullptr) << n;
    EXPECT_EQ(p->col[0], n == 13 ? 0 : 5);
    pal16_release(p);
  }
  // Remembered failures give their slots to new palettes rather than grow the table.
  for (int n = 100; n < 200; ++n) EXPECT_EQ(pal16_get(n, 0, 0), nullptr);
  // A hundred failures would overflow 51 slots if each kept its own, and the table would have
  // grown.
  EXPECT_EQ(pal16_cache.size(), 51u);
}

// The lookup has to find GAME.PAL when asked for game.pal, and the save must go to that same file
// and key. The held pointer is not fetched again: the save changes the cached object in place, and
// 0x0807 shows up as colours 7 and 8.
TEST_F(Pal16Cache, AFileNamedInOtherCaseIsFoundAndSavingReachesTheHolders) {
  std::rename(dir.file("game.pal").c_str(), dir.file("GAME.PAL").c_str());
  Pal16* held = pal16_get(3, 0, 0);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->col[0], 64);
  std::vector<int> slots(8, 0x0807);
  savepal16(slots, 0, 3);
  EXPECT_EQ(held->col[0], 7);
  EXPECT_EQ(held->col[1], 8);
  pal16_release(held);
}

TEST_F(Pal16Cache, OnePaletteByAnyCaseOrFolderOfItsFileIsOneRecordAndNumbersStayApart) {
  const std::string file = dir.file("game.pal");
  Pal16* first = pal16_load(file, 1, 0, 0);
  ASSERT_NE(first, nullptr);
  // Another case, a backslash before the name and a bare name must all lead to the same key. Each
  // extra reference is released inside the loop, which is why the count checked later is 1.
  for (const std::string& asked : {dir.file("GAME.PAL"), dir.path() + "\\Game.Pal", std::string("game.pal")}) {
    Pal16* again = pal16_load(asked, 1, 0, 0);
    EXPECT_EQ(again, first) << asked;
    pal16_release(again);
  }
  // Palette 12's key starts with palette 1's, and 2 differs from it in the last digit only.
  Pal16* twelve = pal16_load(file, 12, 0, 0);
  Pal16* two = pal16_load(file, 2, 0, 0);
  EXPECT_EQ(twelve, nullptr);  // past the file's last palette
  ASSERT_NE(two, nullptr);
  EXPECT_NE(two, first);
  EXPECT_EQ(first->col[0], 32);
  EXPECT_EQ(two->col[0], 48);
  EXPECT_EQ(first->refcount, 1);
  // A failed load takes a slot too: palette 1 is in slot 0, the failure of 12 in slot 1. A search
  // that compared only the start of the key could return the wrong one.
  EXPECT_EQ(pal16_cache_find("game.pal#12"), 1);
  pal16_release(first);
  pal16_release(two);
}

// This layout has no eight-word header, so palette n begins at byte 16n of the BSAVE data. Palette
// 2 begins at byte 32, whose value is 32 + 100 = 132.
TEST_F(Pal16Cache, OldLayoutStartsAfterTheBsaveHeader) {
  std::vector<uint8_t> data(48);
  for (int i = 0; i < 48; ++i) data[i] = static_cast<uint8_t>(i + 100);
  write_file(dir.file("game.pal"), bsave_bytes(data));
  Pal16* p = pal16_get(2, 0, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->col[0], 132);
  pal16_release(p);
}

TEST_F(Pal16Cache, FullTableGrowsOrReusesAnUnreferencedSlot) {
  // 51 entries fill the table without growing it.
  for (int i = 0; i < 51; ++i) pal16_cache_add("k" + std::to_string(i), pal16_new());
  // Slot 7 becomes the one unreferenced entry, so the next add has to reuse it.
  pal16_cache[7].p->refcount = 0;
  Pal16* p = pal16_new();
  pal16_cache_add("new", p);
  EXPECT_EQ(pal16_cache_find("new"), 7);
  EXPECT_EQ(pal16_cache.size(), 51u);
  // With slot 7 referenced again nothing can be reused: the next add grows the table from 51 to 71
  // slots and lands in the first new one, index 51.
  p->refcount = 1;
  pal16_cache_add("more", pal16_new());
  EXPECT_EQ(pal16_cache.size(), 71u);
  EXPECT_EQ(pal16_cache_find("more"), 51);
  // Counts go to zero so that the clear in TearDown can drop these palettes instead of reporting
  // them as leaked.
  for (Pal16CacheSlot& s : pal16_cache)
    if (s.p) s.p->refcount = 0;
}

TEST_F(Pal16Cache, ClearKeepsHeldPalettes) {
  Pal16* held = pal16_get(1, 0, 0);
  Pal16* dropped = pal16_get(2, 0, 0);
  pal16_release(dropped);
  LogCapture log;
  // Palette 2 has no references and is removed, while palette 1 is reported but keeps its slot,
  // its key and its colours, so the held pointer stays valid.
  pal16_cache_clear();
  EXPECT_TRUE(log.contains("leaked palette game.pal#1 with 1 references"));
  EXPECT_EQ(pal16_cache_find("game.pal#2"), -1);
  EXPECT_EQ(pal16_cache_find("game.pal#1"), 0);
  EXPECT_EQ(held->col[0], 32);
  pal16_release(held);
}

TEST_F(Pal16Cache, SavingAPaletteGrowsTheFileAndHoldersSeeIt) {
  Pal16* held = pal16_get(9, 0, 0);
  // Two palette slots of eight ints each, so index 8 is the first word of slot 1.
  std::vector<int> slots(16, 0);
  slots[8] = 0x0201;  // slot 1, colours 1 and 2
  savepal16(slots, 1, 12);
  std::vector<uint8_t> b = read_file(dir.file("game.pal"));
  // Saving number 12 extends the file from 10 to 13 palettes and raises the last number in the
  // header; palettes 10 and 11 fill the gap.
  ASSERT_EQ(b.size(), 16u + 13u * 16u);
  EXPECT_EQ(b[2], 12);
  EXPECT_EQ(b[16 + 160], 0);  // palette 10 is zeros
  EXPECT_EQ(b[16 + 192], 1);
  EXPECT_EQ(b[16 + 193], 2);
  std::vector<int> back(8, -5);
  loadpal16(back, 0, 12, -1, 0);
  EXPECT_EQ(back[0], 0x0201);
  // Palette 13 is past the end, and the slot is zeroed rather than left with the colours of the
  // load before.
  loadpal16(back, 0, 13, -1, 0);
  EXPECT_EQ(back[0], 0);
  slots[8] = 0x0403;
  savepal16(slots, 1, 9);
  EXPECT_EQ(held->col[0], 3);
  EXPECT_EQ(held->col[1], 4);
  pal16_release(held);
}

TEST_F(Pal16Cache, SavingRefusesNumbersTheHeaderCannotHold) {
  const std::vector<uint8_t> before = read_file(dir.file("game.pal"));
  std::vector<int> slots(8, 0x0605);
  LogCapture log;
  // The header word is a signed 16-bit number, so 32768 is the first that does not fit. 65536 + 3
  // cut to 16 bits would be 3 and overwrite an existing palette; INT_MAX would overflow a plain n
  // + 1.
  for (int n : {32768, 65536 + 3, INT_MAX}) {
    savepal16(slots, 0, n);
    EXPECT_TRUE(log.contains("savepal16: palette number " + std::to_string(n) + " does not fit")) << n;
  }
  EXPECT_EQ(read_file(dir.file("game.pal")), before);
  savepal16(slots, 0, 32767);  // the last number the header holds
  std::vector<uint8_t> b = read_file(dir.file("game.pal"));
  // Palettes 0 to 32767 are 32768 records, 524304 bytes with the header.
  ASSERT_EQ(b.size(), 16u + 32768u * 16u);
  EXPECT_EQ(b[2] | (b[3] << 8), 32767);
  EXPECT_EQ(b[16 + 16 * 32767], 5);
}

}  // namespace
