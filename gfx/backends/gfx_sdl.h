// The default graphics backend, on SDL 1.2: 8-bit pages scaled by an integer
// zoom into a window or full screen, keys from SDL events and its key state.
#pragma once

// The slot filler: puts gfx_sdl's 24 entry points into the slots; always true.
int gfx_sdl_setprocs();
