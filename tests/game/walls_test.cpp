// Holding a position on the map: inside a bounded map, round a wrapping one.
#include "game/walls.h"

#include <gtest/gtest.h>

#include "game/map_properties.h"
#include "tests/support/test_support.h"

namespace {

// Sets the map size and edge mode for one scope. The destructor zeroes them, so no case leaves its
// map to the next.
struct MapSize {
  MapSize(int w, int h, int edge) {
    map_width = w;
    map_height = h;
    gmap[GMAP_EDGE_MODE] = edge;
  }
  ~MapSize() {
    map_width = map_height = 0;
    gmap[GMAP_EDGE_MODE] = 0;
  }
};

TEST(Walls, ConfineHoldsOrWrapsByTheEdgeMode) {
  struct Case {
    int edge, x, y, unit, want_x, want_y;
  } cases[] = {
      {EDGE_CROP, -3, 300, 20, 0, 80},        {EDGE_CROP, 250, 50, 20, 180, 50},
      {EDGE_OUTSIDE_TILE, 999, -1, 1, 9, 0},  {EDGE_WRAP, -20, 0, 20, 180, 0},
      {EDGE_WRAP, 200, 100, 20, 0, 0},        {EDGE_WRAP, -1, -1, 1, 9, 4},
      {EDGE_WRAP, -2000001, 7, 20, 199, 7},
  };
  // On this 10 by 5 map with unit 20, x wraps at 200 and y at 100: -2000001 + 10001 * 200 = 199.
  // Cropping holds x to 180, the last tile's left edge, and leaves 50 unrounded.
  for (const Case& c : cases) {
    MapSize map(10, 5, c.edge);
    int x = c.x, y = c.y;
    confine_to_map(x, y, c.unit);
    EXPECT_EQ(x, c.want_x) << c.edge << ": " << c.x << "," << c.y;
    EXPECT_EQ(y, c.want_y) << c.edge << ": " << c.x << "," << c.y;
  }
}

TEST(Walls, WithoutAMapThePositionStays) {
  MapSize map(0, 0, EDGE_WRAP);
  int x = -50, y = 900;
  confine_to_map(x, y, 20);
  EXPECT_EQ(x, -50);
  EXPECT_EQ(y, 900);
}

}  // namespace
