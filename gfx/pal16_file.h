// The game's 16-colour palette lump (".pal"): a header marked 4444 with the last
// palette number, then 16 bytes per palette from byte 16; or the old layout, a
// BSAVE header and then the palettes from byte 7. In int arrays a palette is 8
// words (colours 2i low, 2i+1 high); slot s is elements 8s..8s+7.
#pragma once

#include <span>

constexpr int PAL16_FILE_MAGIC = 4444;

// Copies palette n (n = -1 with kind >= 0: the default of sprite set `set`) into slot s;
// zeros for a palette past the last one. A slot outside the array is logged and left alone.
void loadpal16(std::span<int> array, int s, int n, int kind, int set);
// Stores slot s as palette n, growing the file with zero palettes when needed, and has
// the palette cache reload it. A negative n, one above 32767 (logged) or a slot outside
// the array writes nothing.
void savepal16(std::span<const int> array, int s, int n);
