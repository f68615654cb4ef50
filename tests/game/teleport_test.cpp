// The teleport tool driven by keys through the test backend, its preview's
// layout, and the NPC overlay's numbers.
#include "game/teleport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/general_data.h"
#include "data/lumps.h"
#include "data/npcs.h"
#include "data/uicolors.h"
#include "game/world/current_map.h"
#include "game/default_controls.h"
#include "game/hero_movement.h"
#include "game/world/map_properties.h"
#include "game/world/walls.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/timing.h"
#include "platform/platform.h"
#include "tests/support/map_fixture.h"
#include "tests/support/game_runner.h"
#include "tests/support/test_backend.h"

namespace {

constexpr int ESC = 1, ENTER = 28, CTRL = 29, F1 = 59, UP = 72, DOWN = 80, LEFT = 75, RIGHT = 77, LSHIFT = 42,
              RSHIFT = 54;

double fake_now = 0;
double fast_clock() { return fake_now += 1.0; }

class Teleport : public MapTest {
 protected:
  Teleport() {
    input_reset_state();
    plat_set_monotonic_clock(fast_clock);
    timing_reset();
    default_controls();
    DefaultUIColors(uicolors);
    // Map 0: 20 by 15 (the current one), map 1: 16 by 12, map 2: 200 by 150, map 3: 1000 by 1000.
    write_map_records({{}, {}, {}, {}});
    write_map_tiles(0, 20, 15, 1, false);
    write_map_tiles(1, 16, 12, 1, false);
    write_map_tiles(2, 200, 150, 1, false);
    write_map_tiles(3, 1000, 1000, 1, false);
    load_map_tiles(0);
    gen[GEN_LAST_MAP] = 3;
    current_map.map = 0;
  }
  ~Teleport() override {
    plat_set_monotonic_clock(nullptr);
    input_reset_state();
  }
  static void queue(std::vector<int> pressed, std::vector<int> held = {}) { test_backend_queue(pressed, held); }
  static void queue_idle(int polls) {
    for (int i = 0; i < polls; ++i) queue({});
  }
  // The leader on tile (x, y); the other trail points elsewhere.
  static void put_leader(int x, int y) {
    for (int i = 0; i < 16; ++i) caterpillar_x[i] = caterpillar_y[i] = 7;
    caterpillar_x[0] = 20 * x + 5;
    caterpillar_y[0] = 20 * y + 3;
  }
  static void expect_party_on(int x, int y) {
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(caterpillar_x[i], 20 * x) << "point " << i;
      EXPECT_EQ(caterpillar_y[i], 20 * y) << "point " << i;
    }
  }
  // Up to the map line, Right `steps` times, then the 12 ticks the preview waits.
  static void choose_map(int steps) {
    queue({UP});
    for (int i = 0; i < steps; ++i) queue({RIGHT});
    queue_idle(12);
  }
  GameStateGuard state;
};

TEST_F(Teleport, ConfirmingAtOnceKeepsTheMapAndGathersTheTrailOnTheLeader) {
  put_leader(3, 2);
  hero_xgo[0] = -12;  // the party in the middle of a step: no step is left after the move
  hero_ygo[2] = 8;
  queue({ENTER});  // position mode
  queue({ENTER});  // accept
  EXPECT_EQ(teleport_tool(), 0);
  EXPECT_EQ(current_map.map, 0);
  expect_party_on(3, 2);
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(hero_xgo[r], 0) << "rank " << r;
    EXPECT_EQ(hero_ygo[r], 0) << "rank " << r;
  }
  EXPECT_TRUE(test_backend.key_polls.empty()) << "the tool polls once more on leaving";
}

TEST_F(Teleport, CancelInMapModeLeavesThePartyWhereItWas) {
  put_leader(3, 2);
  queue({ENTER});  // position mode
  queue({RIGHT});
  queue({ESC});    // back to map mode
  queue({ESC});    // out
  EXPECT_EQ(teleport_tool(), 0);
  EXPECT_EQ(caterpillar_x[0], 65);
  EXPECT_EQ(caterpillar_x[1], 7);
}

TEST_F(Teleport, ChoosingAnotherMapMovesThePartyThereAndAsksForItsEntry) {
  put_leader(15, 14);  // outside map 1: clamped to (15, 11) once its preview is built
  choose_map(1);
  queue({ENTER});
  queue({LEFT});
  queue({UP});
  queue({ENTER});
  EXPECT_EQ(teleport_tool(), -1);
  EXPECT_EQ(current_map.map, 1);
  expect_party_on(14, 10);
}

TEST_F(Teleport, ShiftMovesEightColumnsOrFiveRowsWithinTheMap) {
  put_leader(2, 1);
  choose_map(1);  // 16 by 12
  queue({ENTER});
  queue({RIGHT}, {LSHIFT});  // 2 + 8
  queue({RIGHT}, {LSHIFT});  // 10 + 8: stops at 15
  queue({DOWN}, {RSHIFT});   // 1 + 5
  queue({DOWN}, {LSHIFT});   // 6 + 5: stops at 11
  queue({LEFT}, {LSHIFT});   // 15 - 8
  queue({UP}, {LSHIFT});     // 11 - 5
  queue({RIGHT});            // without Shift: 1
  queue({ENTER});
  EXPECT_EQ(teleport_tool(), -1);
  expect_party_on(8, 6);
}

TEST_F(Teleport, MapNumberStaysWithinTheLastMap) {
  put_leader(1, 1);
  choose_map(0);
  queue({LEFT});  // 0 wraps to the last map, 3
  queue({RIGHT});
  queue({RIGHT});  // and 3 back round to 0, then 1
  queue_idle(12);
  queue({ENTER});
  queue({ENTER});
  EXPECT_EQ(teleport_tool(), -1);
  EXPECT_EQ(current_map.map, 1);
}

TEST_F(Teleport, CursorBlinksAtItsTileOnTheCentredPreview) {
  put_leader(2, 1);
  choose_map(1);  // 16 by 12: zoom 16, a 256 by 192 preview at (32, 4)
  queue({ESC});
  const size_t before = test_backend.pages.size();
  teleport_tool();
  const size_t shown = test_backend.pages.size() - before;
  ASSERT_GE(shown, 2u);
  // Ticks alternate colours 0 and 3; the last two frames show both at (32 + 2 * 16, 4 + 16).
  std::set<int> colours;
  for (size_t f = test_backend.pages.size() - 2; f < test_backend.pages.size(); ++f) {
    const ShownPage& page = test_backend.pages[f];
    colours.insert(page.at(64, 20));
    EXPECT_EQ(page.at(64, 20), page.at(79, 35)) << "one square of zoom by zoom pixels";
    if (page.at(64, 20) == uicolor(3)) {
      EXPECT_NE(page.at(80, 20), uicolor(3)) << "and no wider";
      EXPECT_NE(page.at(64, 36), uicolor(3)) << "and no taller";
    }
  }
  EXPECT_EQ(colours, (std::set<int>{uicolor(0), uicolor(3)}));
}

TEST_F(Teleport, PreviewZoomAndLayoutFollowTheMapSize) {
  struct Case {
    int map;
    int zoom, frame_w, frame_h, offset_x, offset_y, view_w, view_h;
  } cases[] = {
      {-1, 13, 260, 195, 30, 2, 260, 196},  // the current 20 by 15 map: min(16, 13)
      {1, 16, 256, 192, 32, 4, 256, 192},   // 16 by 12: centred
      {2, 5, 1000, 750, 0, 0, 320, 200},    // 320/200 is 1, clamped to 5: fills the screen and scrolls
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    TeleportPreview p;
    teleport_map_preview(p, c.map);
    ASSERT_NE(p.frame, nullptr);
    EXPECT_EQ(p.zoom, c.zoom);
    EXPECT_EQ(p.frame->w, c.frame_w);
    EXPECT_EQ(p.frame->h, c.frame_h);
    EXPECT_EQ(p.offset_x, c.offset_x);
    EXPECT_EQ(p.offset_y, c.offset_y);
    EXPECT_EQ(p.view_w, c.view_w);
    EXPECT_EQ(p.view_h, c.view_h);
    teleport_preview_free(p);
  }
}

// A map whose picture would pass the minimap's cap: the tool has no preview
// frame but still takes a position on it.
TEST_F(Teleport, MapTooBigToPictureStillTakesThePartyThere) {
  TeleportPreview p;
  teleport_map_preview(p, 3);
  EXPECT_EQ(p.frame, nullptr);
  EXPECT_EQ(p.zoom, 5);
  EXPECT_EQ(p.width, 1000);
  EXPECT_EQ(p.view_w, 320);
  EXPECT_EQ(p.view_h, 200);
  teleport_preview_free(p);

  put_leader(4, 4);
  choose_map(3);
  queue({ENTER});
  for (int i = 0; i < 3; ++i) queue({RIGHT}, {LSHIFT});
  queue({ENTER});
  EXPECT_EQ(teleport_tool(), -1);
  EXPECT_EQ(current_map.map, 3);
  expect_party_on(28, 4);
}

// Each character of the font below is one pixel, at a place of its own, so
// the page shows which characters were drawn where.
std::pair<int, int> glyph_pixel(int code) { return {(code / 8) % 8, code % 8}; }

void load_one_pixel_font() {
  std::vector<int> data(1024, 0);
  for (int code = 0; code < 256; ++code) {
    auto [col, row] = glyph_pixel(code);
    uint8_t cols[8] = {};
    cols[col] = static_cast<uint8_t>(1 << row);
    for (int i = 0; i < 4; ++i) {
      const int word = cols[2 * i] | (cols[2 * i + 1] << 8);
      data[4 * code + i] = word >= 0x8000 ? word - 0x10000 : word;  // as the BSAVE reader leaves them
    }
  }
  fonts_from_bitmap(data.data());
}

TEST_F(Teleport, NpcOverlayWritesDefinitionAndInstanceNumbers) {
  load_one_pixel_font();
  uicolors[13] = 201;
  uicolors[15] = 202;
  map_width = map_height = 20;
  gmap[GMAP_FOOT_OFFSET] = 2;
  camera.x = 10;
  camera.y = 0;
  for (NPCInstance& npc : npc_instances) npc = NPCInstance{};  // no module reset clears them

  npc_instances[4].x = 50;
  npc_instances[4].y = 20;
  npc_instances[4].id = 3;  // definition 2, instance 5
  npc_instances[299].x = 100;
  npc_instances[299].y = 100;
  npc_instances[299].id = -1235;  // hidden: definition -1234, cut to "-12"; instance 300
  const int page = page_new(320, 200);
  draw_npc_debug(page);
  const Frame* f = page_frame(page, "test");
  std::set<std::pair<int, int>> got[2];
  for (int y = 0; y < f->h; ++y)
    for (int x = 0; x < f->w; ++x) {
      const int v = f->image[static_cast<size_t>(y) * f->pitch + x];
      if (v == 201) got[0].insert({x, y});
      if (v == 202) got[1].insert({x, y});
      if (v != 0 && v != 201 && v != 202) ADD_FAILURE() << "colour " << v << " at " << x << "," << y;
    }
  auto text_at = [](const std::string& text, int x, int y, std::set<std::pair<int, int>>& out) {
    for (size_t c = 0; c < text.size(); ++c) {
      auto [col, row] = glyph_pixel(static_cast<unsigned char>(text[c]));
      out.insert({x + 7 * static_cast<int>(c) + col, y + row});
    }
  };
  std::set<std::pair<int, int>> want[2];
  text_at("2", 40, 22 + 4, want[0]);
  text_at("5", 40, 22 + 12, want[1]);
  text_at("-12", 90, 102 + 4, want[0]);
  text_at("300", 90, 102 + 12, want[1]);
  EXPECT_EQ(got[0], want[0]);
  EXPECT_EQ(got[1], want[1]);
  page_free(page);
}

// In play on the demo: Ctrl F1 opens the tool; choosing the hut (map 1) and
// a tile on it puts the party there once the map is entered, also when the
// tool is opened in the middle of a step, which the move ends.
TEST_F(TempDirTest, DemoCtrlF1TakesThePartyToTheHut) {
  write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
  for (bool mid_step : {false, true}) {
    SCOPED_TRACE(mid_step ? "in the middle of a step" : "standing");
    GameRunner run;
    run.package(dir.file("demo.rpg"));
    run.press_at(10, SC_ENTER);  // a new game
    // Ctrl is also the use key: face the map's top edge, away from the gossip below.
    run.press_at(50, UP);
    run.hold(60, CTRL, 2);
    run.press_at(61, F1);  // F1: the tool's first page is frame 62
    if (mid_step) run.press_at(61, RIGHT);  // the step starts and walks 4 pixels before the tool opens
    run.press_at(62, UP);     // the map line
    run.press_at(63, RIGHT);  // map 1; its preview follows 12 ticks later
    run.press_at(76, ENTER);  // position mode
    int f = 77;
    for (int i = 0; i < 3; ++i, f += 2) {
      run.hold(f, LSHIFT, 1);
      run.press_at(f, LEFT);
      run.hold(f + 1, LSHIFT, 1);
      run.press_at(f + 1, UP);
    }
    run.press_at(f++, RIGHT);
    run.press_at(f++, RIGHT);
    run.press_at(f++, DOWN);
    run.press_at(f++, ENTER);  // to (2, 1)
    int map_before = -1, map_after = -1, x = -1, y = -1, xgo_in_tool = 0;
    run.at_frame(59, [&] { map_before = current_map.map; });
    run.at_frame(62, [&] { xgo_in_tool = hero_xgo[0]; });
    run.at_frame(f + 30, [&] {
      map_after = current_map.map;
      x = caterpillar_x[0];
      y = caterpillar_y[0];
    });
    EXPECT_EQ(run.run_frames(f + 32), f + 32);
    EXPECT_EQ(xgo_in_tool, mid_step ? -16 : 0);
    EXPECT_EQ(map_before, 0);
    EXPECT_EQ(map_after, 1);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 20);
  }
}

}  // namespace
