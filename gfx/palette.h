// The 256-colour master palette and fades.
#pragma once

// One master-palette colour, in the byte order the backends take.
struct RGBcolor {
  unsigned char b, g, r, a;
};

extern RGBcolor master_palette[256];

// Fills the palette with the built-in default.
void load_default_master_palette(RGBcolor* palette);
// Fills the palette with master palette n of the game ("palettes.bin", else ".mas").
void loadpalette(RGBcolor* palette, int n);
// Marks the palette to be sent to the backend by the next presentation.
void master_palette_set(const RGBcolor* palette);
