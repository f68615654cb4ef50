// The default 16-colour palette of every sprite set, per sprite kind, in the
// files "defpal" + kind + ".bin" of the working folder: one word per set.
#pragma once

#include <span>
#include <string>

// The path of a kind's default-palette file.
std::string default_palettes_file(int kind);
// The default palette of a sprite set: 0 past the file's end, -1 when the kind has
// no file (or the kind or set is bad, logged).
int get_default_palette(int kind, int set);
// Fills elements 0..last from the kind's file, or by guessing when it is missing.
void load_default_palettes(int kind, std::span<int> array, int last);
// Writes the low 16 bits of elements 0..last as the kind's file (created when missing).
void save_default_palettes(int kind, std::span<const int> array, int last);
// Sets elements 0..last to 0, then to the palettes the game data uses with each set.
void guess_default_palettes(int kind, std::span<int> array, int last);
