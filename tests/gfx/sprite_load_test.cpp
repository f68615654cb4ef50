/*
 * Checks how sprite records, whole pages and tileset strips are read and cached, using small files
 * the tests write into a temporary directory. game_prefix points at that directory, so a kind or
 * tileset number leads to game.pt4 or game.til there. Callers release every frame they get, while
 * the cache holds a reference of its own and also remembers loads that failed. That is why the
 * fixture empties the cache before it shuts it down.
 */
#include <vector>

#include "data/game_paths.h"
#include "gfx/frame.h"
#include "gfx/sprite_cache.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

class SpriteLoad : public TempDirTest {
 protected:
  void SetUp() override {
    sprite_cache_init();
    game_prefix = dir.file("game");
  }
  void TearDown() override {
    sprite_empty_cache();
    sprite_cache_shutdown();
  }
  TestGraphics graphics;
};

TEST_F(SpriteLoad, WalkaboutPixelsComeColumnByColumnTwoToAByte) {
  // Two walkabout records of 8 frames of 200 bytes; frame 2 of record 1, column 3, rows 4 and 5.
  std::vector<uint8_t> pt(2 * 1600, 0);
  // Column 3 starts at byte 30, since 20 rows at two to a byte take 10 bytes. Byte 2 of it holds
  // rows 4 and 5, the high half first: 0xA5 gives 10, then 5.
  pt[1600 + 2 * 200 + 3 * 10 + 2] = 0xA5;
  write_file(dir.file("game.pt4"), pt);
  Frame* set = sprite_frames_get(4, 1);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->arraylen, 8);
  EXPECT_EQ(set->w, 20);
  Frame* f = frame_element(set, 2);
  int nonzero = 0;
  for (int k = 0; k < 8; ++k)
    for (int i = 0; i < 400; ++i) nonzero += frame_element(set, k)->image[i] != 0;
  EXPECT_EQ(nonzero, 2);
  EXPECT_EQ(f->image[4 * f->pitch + 3], 10);
  EXPECT_EQ(f->image[5 * f->pitch + 3], 5);
  Frame* again = sprite_frames_get(4, 1);
  EXPECT_EQ(again, set);
  // Two gets and the cache's own reference make three.
  EXPECT_EQ(set->refcount, 3);
  frame_release(again);
  frame_release(set);
}

TEST_F(SpriteLoad, RecordPastTheEndGivesBlankFramesAndBadNumbersGiveNone) {
  // The file ends after record 0. Its bytes are not zero, so the blank pixels below cannot have
  // come from it.
  write_file(dir.file("game.pt4"), std::vector<uint8_t>(1600, 0x11));
  Frame* set = sprite_frames_get(4, 5);
  ASSERT_NE(set, nullptr);
  for (int k = 0; k < 8; ++k)
    for (int i = 0; i < 400; ++i) ASSERT_EQ(frame_element(set, k)->image[i], 0);
  frame_release(set);
  LogCapture log;
  EXPECT_EQ(sprite_frames_get(4, -1), nullptr);
  EXPECT_EQ(sprite_frames_get(9, 0), nullptr);
  EXPECT_EQ(sprite_frames_get(3, 1000000), nullptr);  // would share kind 4's keys
  EXPECT_EQ(log.lines().size(), 3u);
  log.clear();
  EXPECT_EQ(sprite_frames_get(0, 0), nullptr);  // no ".pt0": silent
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SpriteLoad, PlanarPagesAndTilesetStrips) {
  // Page 1 of the file: pixel (4i + k, y) is byte k * 16000 + y * 80 + i.
  std::vector<uint8_t> til(2 * 64000, 0);
  // Example: (23, 21) has k = 3 and i = 5, so it goes to 64000 + 48000 + 1680 + 5.
  auto put = [&](int x, int y, uint8_t v) { til[64000 + (x % 4) * 16000 + y * 80 + x / 4] = v; };
  put(0, 0, 1);
  put(23, 21, 2);    // tile 17, row 1, column 3
  put(319, 199, 3);  // tile 159, row 19, column 19
  write_file(dir.file("game.til"), til);
  Frame* page = loadpage(dir.file("game.til"), 1, nullptr);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->image[0], 1);
  EXPECT_EQ(page->image[21 * page->pitch + 23], 2);
  EXPECT_EQ(page->image[199 * page->pitch + 319], 3);
  frame_release(page);
  // The page is cut into 16 tiles across and 10 down, stacked as 160 x 20 = 3200 rows. Pixel (23,
  // 21) lies in tile 1 * 16 + 1 = 17.
  Frame* strip = tileset_frames_get(1);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->h, 3200);
  EXPECT_EQ(strip->image[0], 1);
  EXPECT_EQ(strip->image[(20 * 17 + 1) * strip->pitch + 3], 2);
  EXPECT_EQ(strip->image[(20 * 159 + 19) * strip->pitch + 19], 3);
  frame_release(strip);
}

TEST_F(SpriteLoad, ShortOrMissingPageFilesGiveBackTheFrame) {
  // Three whole pages take 192000 bytes; page 3 would need 256000.
  write_file(dir.file("back.mxs"), std::vector<uint8_t>(200000, 0));
  LogCapture log;
  Frame* mine = frame_create(320, 200);
  EXPECT_EQ(loadpage(dir.file("back.mxs"), 3, mine), mine);
  EXPECT_TRUE(log.contains("loadpage: wanted page 3; " + dir.file("back.mxs") + " is only 200000 bytes"));
  EXPECT_EQ(loadpage(dir.file("none.mxs"), 0, mine), mine);
  EXPECT_EQ(loadpage(dir.file("none.mxs"), 0, nullptr), nullptr);
  EXPECT_EQ(tileset_frames_get(0), nullptr);
  frame_release(mine);
}

TEST_F(SpriteLoad, FailedLoadsAreRememberedUntilTheCacheLetsThemGo) {
  EXPECT_EQ(sprite_frames_get(4, 0), nullptr);
  EXPECT_EQ(tileset_frames_get(0), nullptr);
  write_file(dir.file("game.pt4"), std::vector<uint8_t>(1600, 0x11));
  write_file(dir.file("game.til"), std::vector<uint8_t>(64000, 1));
  EXPECT_EQ(sprite_frames_get(4, 0), nullptr);  // not looked up again
  EXPECT_EQ(tileset_frames_get(0), nullptr);
  // Forgets the tileset failure only; the sprite's stays until the whole cache is emptied.
  sprite_cache_purge_tilesets();
  Frame* strip = tileset_frames_get(0);
  EXPECT_NE(strip, nullptr);
  EXPECT_EQ(sprite_frames_get(4, 0), nullptr);
  frame_release(strip);
  sprite_empty_cache();
  Frame* set = sprite_frames_get(4, 0);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->image[0], 1);
  frame_release(set);
}

}  // namespace
