/*
 * Draws boxes on a 320 by 200 page and checks single pixels and colour counts in its frame. The
 * fixture starts the sprite and palette caches, points the game paths at a temporary folder and
 * takes the frame of a new page for the tests to read. Tests of picture borders first call
 * write_border_set, whose files give recognisable colours to the border pieces. Loaded borders
 * outlast a single drawing call, so the fixture unloads them before and after each test.
 */
#include "gfx/boxes.h"

#include <vector>

#include "data/game_paths.h"
#include "data/uicolors.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "gfx/pal16.h"
#include "gfx/sprite_cache.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

class Boxes : public TempDirTest {
 protected:
  void SetUp() override {
    unload_box_borders();  // a table left by an earlier test would hold another test's sets
    sprite_cache_init();
    pal16_cache_init();
    game_prefix = dir.file("game");
    working_folder = dir.path();
    DefaultUIColors(uicolors);
    page = page_new(320, 200);
    f = page_frame(page, "test");
  }
  void TearDown() override {
    unload_box_borders();
    page_free(page);
    pal16_cache_clear();
    sprite_empty_cache();
    sprite_cache_shutdown();
  }
  // Box-border set 0: frame k filled with k % 15 + 1; its default palette 0 maps v to 100 + v.
  void write_border_set() {
    // A frame is 16 by 16 pixels at 4 bits, so 128 bytes, with v in both halves of each byte.
    std::vector<uint8_t> pt;
    for (int k = 0; k < 16; ++k) {
      const uint8_t v = static_cast<uint8_t>(k % 15 + 1);
      pt.insert(pt.end(), 128, static_cast<uint8_t>(v << 4 | v));
    }
    write_file(dir.file("game.pt7"), pt);
    std::vector<uint8_t> pal = words_to_bytes({4444, 0, 0, 0, 0, 0, 0, 0});
    for (int i = 0; i < 16; ++i) pal.push_back(static_cast<uint8_t>(100 + i));
    write_file(dir.file("game.pal"), pal);
    write_file(dir.file("defpal7.bin"), words_to_bytes({0}));
    // The stored value is the set number plus one; 0 means no picture border.
    uicolors[UI_BOX_BORDER0] = 1;
  }
  int at(int x, int y) const { return f->image[y * f->pitch + x]; }
  int count(int colour) const {
    int n = 0;
    // Walks the pixels as one block, which needs a pitch of 320.
    for (int i = 0; i < 320 * 200; ++i) n += f->image[i] == colour;
    return n;
  }
  TestGraphics graphics;
  int page = -1;
  Frame* f = nullptr;
};

TEST_F(Boxes, CenterboxDrawsStyleZeroAroundTheCentre) {
  centerbox(160, 100, 100, 40, 1, page);
  // A width of 100 about x = 160 covers 110 to 209, and a height of 40 about y = 100 covers 80 to
  // 119.
  EXPECT_EQ(at(110, 80), 40);
  EXPECT_EQ(at(209, 119), 40);
  EXPECT_EQ(at(111, 81), 242);
  EXPECT_EQ(at(109, 80), 0);
  EXPECT_EQ(at(210, 119), 0);
  EXPECT_EQ(count(40) + count(242), 100 * 40);
}

TEST_F(Boxes, CentringRoundsHalvesToEven) {
  struct Case {
    int w, left;
  } cases[] = {{101, 110}, {103, 108}, {100, 110}};
  // Half of 101 is 50.5 and rounds to 50, so the left side is 110; half of 103 is 51.5 and rounds
  // to 52, giving 108. Rounding halves up would put the first box at 109.
  for (const Case& c : cases) {
    frame_fill(f, 0);
    centered_edgebox(160, 100, c.w, 20, 2, page, false, true);
    EXPECT_EQ(at(c.left, 95), uicolors[UI_BOX_EDGE0 + 4]) << c.w;
    EXPECT_EQ(at(c.left - 1, 95), 0) << c.w;
  }
}

TEST_F(Boxes, InvalidStylesAreLoggedAndDrawNothing) {
  for (int style : {0, 16}) {
    LogCapture log;
    centerbox(160, 100, 50, 50, style, page);
    EXPECT_TRUE(log.contains("Warning: invalid box style " + std::to_string(style) + " in centerbox"));
    // centerbox counts styles from 1 and edgeboxstyle from 0, so the second message names a number
    // one lower.
    EXPECT_TRUE(log.contains("edgeboxstyle: invalid boxstyle " + std::to_string(style - 1)));
  }
  EXPECT_EQ(count(0), 320 * 200);
}

TEST_F(Boxes, BackgroundAndEdgeModes) {
  draw_edgebox(10, 10, 5, 5, 7, 9, page, BOX_SOLID, BOX_NO_EDGE);
  EXPECT_EQ(count(7), 25);
  EXPECT_EQ(count(9), 0);
  frame_fill(f, 0);
  draw_edgebox(10, 10, 5, 5, 7, 9, page, BOX_NO_BACKGROUND, BOX_EDGE_ONLY);
  EXPECT_EQ(count(7), 0);
  // The outline of a 5 by 5 box is 25 - 9 = 16 pixels.
  EXPECT_EQ(count(9), 16);
  frame_fill(f, 0);
  draw_edgebox(10, 10, 4, 2, 7, 9, page, BOX_TRANSLUCENT, BOX_NO_EDGE);
  EXPECT_EQ(at(10, 10), 7);
  EXPECT_EQ(at(11, 10), 0);
  EXPECT_EQ(at(11, 11), 7);
}

TEST_F(Boxes, SmallBoxesDrawOnlyTheCornersOfTheBorder) {
  write_border_set();
  // The border reaches 8 pixels beyond the box, from 32 to 63. Two 16-pixel corners fill that
  // exactly and leave no room for middle pieces. Frame k shows as 101 + k % 15, so frames 0 and 15
  // share colour 101.
  edgeboxstyle(40, 40, 16, 16, 0, page, false, false);
  EXPECT_EQ(at(32, 32), 101);  // frame 0
  EXPECT_EQ(at(63, 32), 105);  // frame 4
  EXPECT_EQ(at(32, 63), 112);  // frame 11
  EXPECT_EQ(at(63, 63), 101);  // frame 15
  EXPECT_EQ(at(47, 47), 101);
  EXPECT_EQ(count(103) + count(114) + count(108) + count(109), 0);
}

TEST_F(Boxes, MiddlePiecesAreCutToTheBox) {
  write_border_set();
  // The border now spans 32 to 67, leaving a gap of 4 pixels between the corners, 48 to 51. Frame
  // 2 is cut to 4 columns of 16 rows, hence the count of 64.
  edgeboxstyle(40, 40, 20, 20, 0, page, false, false);
  EXPECT_EQ(at(49, 35), 103);  // frame 2, columns 48..51
  EXPECT_EQ(at(52, 35), 105);  // frame 4 from column 52
  EXPECT_EQ(at(49, 55), 114);  // frame 13
  EXPECT_EQ(at(35, 49), 108);  // frame 7, rows 48..51
  EXPECT_EQ(at(55, 49), 109);  // frame 8
  EXPECT_EQ(count(103), 4 * 16);
  EXPECT_EQ(clip_rect.right, 319);  // the clip is whole again
}

TEST_F(Boxes, BorderTableKeepsItsSetsUntilUnloaded) {
  write_border_set();
  edgeboxstyle(40, 40, 16, 16, 0, page, false, false);
  EXPECT_TRUE(box_borders_loaded());
  // The set is already loaded, so this change has no effect on the next drawing; it counts once
  // the table has been unloaded.
  uicolors[UI_BOX_BORDER0] = 0;
  frame_fill(f, 0);
  edgeboxstyle(40, 40, 16, 16, 0, page, false, false);
  EXPECT_EQ(at(32, 32), 101);
  unload_box_borders();
  frame_fill(f, 0);
  edgeboxstyle(40, 40, 16, 16, 0, page, false, false);
  EXPECT_EQ(at(32, 32), 0);
}

}  // namespace
