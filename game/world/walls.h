// Walls, wrapping and the camera: the geometric rules every walker shares.
// Positions are pixels (a tile is 20); pending moves count the pixels still to
// walk, positive towards smaller x or y.
#pragma once

// The map pixel shown at the top left of the screen.
struct MapCamera {
  int x = 0, y = 0;
};
extern MapCamera camera;
// The debug key's cheat: the leader ignores walls.
extern int walk_through_walls;

// Start-up, leaving a package, tests: the camera back at 0, 0, walls on.
void walls_reset();

// Moves x, y by dist in direction dir, then wraps them on a wrapping map
// (unit: 1 for tiles, 20 for pixels).
void step_and_wrap(int& x, int& y, int dir, int dist, int unit);
// Wraps x, y (in units of `unit` pixels per tile) round a wrapping map, or holds
// them inside a bounded one; without a map they stay.
void confine_to_map(int& x, int& y, int unit);
// x into 0..w-1 and y into 0..h-1 by the remainder; a size of 0 or less leaves that coordinate.
void wrap_position(int& x, int& y, int w, int h);
// Tests the step xgo, ygo starts from tile tx, ty against the walls, the map
// edge and, with vehicle true, the ridden vehicle's terrain; zeroes the blocked
// components. 1 when anything was blocked, else 0.
int check_wall(int tx, int ty, int& xgo, int& ygo, bool vehicle);
// -1 when v is a non-zero multiple of 20 (a tile step starts), else 0.
int whole_tile_step(int v);
// -1 when two walkers, each with its pending move, are heading for the same tile.
int same_tile(int x1, int y1, int xgo1, int ygo1, int x2, int y2, int xgo2, int ygo2);
// 1 when two pixel positions are within d of each other on both axes (20 off a
// wrapping map), else 0.
int is_near(int x1, int y1, int x2, int y2, int d);
// Brings a walker back onto the map: wraps it, or clamps it and drops the pending
// move on that axis. 1 when it clamped, else 0.
int wrap_or_clamp_position(int& x, int& y, int& xgo, int& ygo);
// One tick of a walker's pending move: each axis with something left moves by the
// speed, never past the end of the step; a speed of 0 or less drops the step.
// True when the walker moved.
bool walk_pending_step(int& x, int& y, int& xgo, int& ygo, int speed);
// The walk-animation counter after one more tick: 0..3 round, any other value back to 0.
int next_walk_frame(int frame);
// Once per hero-movement call: moves the camera by its mode (gen words 45-49),
// then keeps it in the map.
void update_camera();
// Holds (crop map) or wraps (wrapping map) a camera position; a crop that stops a
// pan or a focus axis ends it.
void keep_camera_in_map(int& x, int& y);
