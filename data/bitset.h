// Bit sets packed 16 to an int element: bit b of the set that starts at element
// w lives in element w + b / 16 as bit b % 16. Bits 16-31 are never used.
#pragma once

#include <span>

// Sets (v non-zero) or clears bit b of the set starting at element w; a bit past
// the array (or a negative w or b) is logged as "setbit overflow" and ignored.
void setbit(std::span<int> array, int w, int b, int v);
// 1 when bit b of the set starting at element w is set, else 0; a bit past the
// array is logged as "readbit overflow" and gives 0.
int readbit(std::span<const int> array, int w, int b);
