// Walls, wrapping and the camera: the geometric rules every walker shares.
#pragma once

// Wraps x, y (in units of `unit` pixels per tile) round a wrapping map, or holds
// them inside a bounded one.
void confine_to_map(int& x, int& y, int unit);
