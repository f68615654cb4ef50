// Walls, wrapping and the camera: the geometric rules every walker shares.
#pragma once

// Wraps x, y (in units of `unit` pixels per tile) round a wrapping map, or holds
// them inside a bounded one.
void confine_to_map(int& x, int& y, int unit);

// The map pixel shown at the top left of the screen.
struct MapCamera {
  int x = 0, y = 0;
};
extern MapCamera camera;
