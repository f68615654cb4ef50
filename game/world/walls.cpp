#include "game/world/walls.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "data/general_data.h"
#include "data/npcs.h"
#include "data/tilemap.h"
#include "data/util.h"
#include "game/world/caterpillar.h"
#include "game/world/map_properties.h"
#include "game/world/party.h"
#include "game/world/vehicle_state.h"
#include "gfx/frame.h"
#include "gfx/pages.h"

MapCamera camera;

int walk_through_walls = 0;

void walls_reset() {
  camera = MapCamera{};
  walk_through_walls = 0;
}

namespace {

constexpr int TILE = 20;
constexpr int OUTSIDE_WALLS = PASS_WALL_UP | PASS_WALL_RIGHT | PASS_WALL_DOWN | PASS_WALL_LEFT;
// The screen size keep_camera_in_map holds the camera to.
constexpr int SCREEN_W = 320, SCREEN_H = 200;
// The wrap of the camera shifts both axes by this much (not half the height for y).
constexpr int CAMERA_WRAP_SHIFT = 160;

bool wrapping() { return gmap[GMAP_EDGE_MODE] == EDGE_WRAP; }
// A position worked out wide, held to what an int holds (script words can be anything).
int narrow(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
bool have_map() { return map_width > 0 && map_height > 0; }

// (x rem m + m) rem m: 0..m-1 for any x (in 64 bits, so the sum cannot overflow).
long long wrap_wide(long long x, int m) { return (x % m + m) % m; }
int wrap_into(int x, int m) { return static_cast<int>(wrap_wide(x, m)); }

// The pass bits of a neighbour, or walls on all sides outside the pass map.
int neighbour_bits(int tx, int ty, int dir) {
  step_and_wrap(tx, ty, dir, 1, 1);
  if (tx < 0 || ty < 0 || tx >= pass_map.width || ty >= pass_map.height) return OUTSIDE_WALLS;
  return readblock(pass_map, tx, ty);
}

// The size of the page being drawn (the camera centres on it); 320 by 200 without one.
void view_size(int& w, int& h) {
  w = SCREEN_W;
  h = SCREEN_H;
  if (draw_page < 0 || draw_page >= static_cast<int>(video_pages.size()) || !video_pages[draw_page]) return;
  w = video_pages[draw_page]->w;
  h = video_pages[draw_page]->h;
}

// The followed walker's position: a trail entry or an NPC instance, the leader
// for a number that indexes neither.
void followed_position(int mode, int n, int& x, int& y) {
  x = caterpillar_x[0];
  y = caterpillar_y[0];
  if (mode == CAMERA_FOLLOW_HERO && n >= 0 && n < 16) {
    x = caterpillar_x[n];
    y = caterpillar_y[n];
  } else if (mode == CAMERA_FOLLOW_NPC && n >= 0 && n < NPC_INSTANCE_COUNT) {
    x = npc_instances[n].x;
    y = npc_instances[n].y;
  }
}

// One focus axis: towards the target by the speed, or onto it (the speed then 0).
void focus_axis(int& pos, int target, int& speed) {
  if (std::abs(static_cast<long long>(target) - pos) > speed) {
    pos = narrow(pos + (target > pos ? 1LL : -1LL) * speed);
  } else {
    pos = target;
    speed = 0;
  }
}

// One axis of a step: towards its end by the speed, at most what is left.
void walk_axis(int& pos, int& go, int speed) {
  int d = go > 0 ? std::min(speed, go) : std::max(-speed, go);
  go -= d;
  pos -= d;
}

}  // namespace

void wrap_position(int& x, int& y, int w, int h) {
  if (w > 0) x = wrap_into(x, w);
  if (h > 0) y = wrap_into(y, h);
}

void step_and_wrap(int& x, int& y, int dir, int dist, int unit) {
  step_position(x, y, dir, dist);
  if (wrapping()) wrap_position(x, y, unit * map_width, unit * map_height);
}

void confine_to_map(int& x, int& y, int unit) {
  if (!have_map()) return;
  if (wrapping()) {
    wrap_position(x, y, unit * map_width, unit * map_height);
    return;
  }
  x = clampint(x, 0, (map_width - 1) * unit);
  y = clampint(y, 0, (map_height - 1) * unit);
}

int whole_tile_step(int v) { return v != 0 && v % TILE == 0 ? -1 : 0; }

int check_wall(int tx, int ty, int& xgo, int& ygo, bool vehicle) {
  int c = readblock(pass_map, tx, ty);
  int n[4];
  for (int d = 0; d < 4; ++d) n[d] = neighbour_bits(tx, ty, d);
  auto vehicle_blocks = [&](int bits) { return vehicle && vehicle_pass_test(vehicle_state.dat.BlockedBy, bits, 0); };
  bool up = ygo > 0 && whole_tile_step(ygo) &&
            ((c & PASS_WALL_UP) || (n[0] & PASS_WALL_DOWN) || vehicle_blocks(n[0]));
  bool down = ygo < 0 && whole_tile_step(ygo) &&
              ((c & PASS_WALL_DOWN) || (n[2] & PASS_WALL_UP) || vehicle_blocks(n[2]));
  bool left = xgo > 0 && whole_tile_step(xgo) &&
              ((c & PASS_WALL_LEFT) || (n[3] & PASS_WALL_RIGHT) || vehicle_blocks(n[3]));
  bool right = xgo < 0 && whole_tile_step(xgo) &&
               ((c & PASS_WALL_RIGHT) || (n[1] & PASS_WALL_LEFT) || vehicle_blocks(n[1]));
  if (up || down) ygo = 0;
  if (left || right) xgo = 0;
  return up || down || left || right ? 1 : 0;
}

int same_tile(int x1, int y1, int xgo1, int ygo1, int x2, int y2, int xgo2, int ygo2) {
  // Called for every pair of walkers at a step start: kept inline.
  auto target = [](int pos, int go) { return (pos - std::clamp(go, -TILE, TILE)) / TILE; };
  int c1 = target(x1, xgo1), r1 = target(y1, ygo1), c2 = target(x2, xgo2), r2 = target(y2, ygo2);
  if (wrapping() && have_map()) return (c1 - c2) % map_width == 0 && (r1 - r2) % map_height == 0 ? -1 : 0;
  return c1 == c2 && r1 == r2 ? -1 : 0;
}

int is_near(int x1, int y1, int x2, int y2, int d) {
  long long dx = static_cast<long long>(x1) - x2, dy = static_cast<long long>(y1) - y2;
  if (!wrapping()) return std::llabs(dx) <= TILE && std::llabs(dy) <= TILE ? 1 : 0;
  // On a map no wider than d there is no remainder to take: the plain difference decides.
  long long mx = static_cast<long long>(TILE) * map_width - d, my = static_cast<long long>(TILE) * map_height - d;
  if (mx > 0) dx %= mx;
  if (my > 0) dy %= my;
  return std::llabs(dx) <= d && std::llabs(dy) <= d ? 1 : 0;
}

int wrap_or_clamp_position(int& x, int& y, int& xgo, int& ygo) {
  if (!have_map()) return 0;
  int w = TILE * map_width, h = TILE * map_height;
  if (wrapping()) {
    if (x < 0) x += w;
    else if (x >= w) x -= w;
    if (y < 0) y += h;
    else if (y >= h) y -= h;
    return 0;
  }
  bool clamped = false;
  if (x < 0 || x > w - TILE) {
    x = x < 0 ? 0 : w - TILE;
    xgo = 0;
    clamped = true;
  }
  if (y < 0 || y > h - TILE) {
    y = y < 0 ? 0 : h - TILE;
    ygo = 0;
    clamped = true;
  }
  return clamped ? 1 : 0;
}

bool walk_pending_step(int& x, int& y, int& xgo, int& ygo, int speed) {
  if (xgo == 0 && ygo == 0) return false;
  if (speed <= 0) {
    // At no speed (or one that walks away from the end) the step would never end.
    xgo = ygo = 0;
    return false;
  }
  if (xgo != 0) walk_axis(x, xgo, speed);
  if (ygo != 0) walk_axis(y, ygo, speed);
  return true;
}

int next_walk_frame(int frame) { return frame >= 0 && frame < 3 ? frame + 1 : 0; }

void keep_camera_in_map(int& x, int& y) {
  int edge = gmap[GMAP_EDGE_MODE];
  if (edge == EDGE_CROP) {
    int nx = clampint(x, 0, TILE * map_width - SCREEN_W);
    int ny = clampint(y, 0, TILE * map_height - SCREEN_H);
    int& mode = gen[GEN_CAMERA_MODE];
    if (nx != x) {
      if (mode == CAMERA_PAN) mode = CAMERA_STOPPED;
      else if (mode == CAMERA_FOCUS) gen[GEN_CAMERA_ARG3] = 0;
    }
    if (ny != y) {
      if (mode == CAMERA_PAN) mode = CAMERA_STOPPED;
      else if (mode == CAMERA_FOCUS) gen[GEN_CAMERA_ARG4] = 0;
    }
    x = nx;
    y = ny;
  } else if (edge == EDGE_WRAP) {
    if (map_width > 0) x = static_cast<int>(wrap_wide(static_cast<long long>(x) + CAMERA_WRAP_SHIFT, TILE * map_width) - CAMERA_WRAP_SHIFT);
    if (map_height > 0) y = static_cast<int>(wrap_wide(static_cast<long long>(y) + CAMERA_WRAP_SHIFT, TILE * map_height) - CAMERA_WRAP_SHIFT);
  }
}

void update_camera() {
  int& mode = gen[GEN_CAMERA_MODE];
  switch (mode) {
    case CAMERA_FOLLOW_HERO:
    case CAMERA_FOLLOW_NPC: {
      int w = 0, h = 0, x = 0, y = 0;
      view_size(w, h);
      followed_position(mode, gen[GEN_CAMERA_ARG1], x, y);
      camera.x = narrow(static_cast<long long>(x) - w / 2 + TILE / 2);
      camera.y = narrow(static_cast<long long>(y) - h / 2 + TILE / 2);
      break;
    }
    case CAMERA_PAN:
      if (gen[GEN_CAMERA_ARG2] > 0) {
        step_position(camera.x, camera.y, gen[GEN_CAMERA_ARG1], gen[GEN_CAMERA_ARG3]);
        --gen[GEN_CAMERA_ARG2];
      }
      if (gen[GEN_CAMERA_ARG2] < 1) mode = CAMERA_STOPPED;
      break;
    case CAMERA_FOCUS:
      focus_axis(camera.x, gen[GEN_CAMERA_ARG1], gen[GEN_CAMERA_ARG3]);
      focus_axis(camera.y, gen[GEN_CAMERA_ARG2], gen[GEN_CAMERA_ARG4]);
      keep_camera_in_map(camera.x, camera.y);
      if (gen[GEN_CAMERA_ARG3] == 0 && gen[GEN_CAMERA_ARG4] == 0) mode = CAMERA_STOPPED;
      break;
    default:
      break;
  }
  keep_camera_in_map(camera.x, camera.y);
}
