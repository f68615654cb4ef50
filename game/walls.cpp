/*
 * Keeps coordinates on the map by wrapping or clamping.
 */
#include "game/walls.h"

#include <algorithm>

#include "game/map_properties.h"

MapCamera camera;

void confine_to_map(int& x, int& y, int unit) {
  if (map_width <= 0 || map_height <= 0) return;
  int w = unit * map_width, h = unit * map_height;
  if (gmap[GMAP_EDGE_MODE] == EDGE_WRAP) {
    // The second % brings a negative remainder back in range: w 200, x -20 gives 180.
    x = ((x % w) + w) % w;
    y = ((y % h) + h) % h;
    return;
  }
  x = std::clamp(x, 0, (map_width - 1) * unit);
  y = std::clamp(y, 0, (map_height - 1) * unit);
}
