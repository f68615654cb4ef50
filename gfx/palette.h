// The 256-colour master palette, its package lumps and the fades.
#pragma once

// One master-palette colour, in the byte order the backends take.
struct RGBcolor {
  unsigned char b, g, r, a;
};
static_assert(sizeof(RGBcolor) == 4, "backends read 4 bytes per colour");

extern RGBcolor master_palette[256];

// The palette last sent to the backend, or about to be; dirty until sent.
extern RGBcolor palette_upload[256];
extern bool palette_dirty;

// Fills the palette with the built-in default.
void load_default_master_palette(RGBcolor* palette);
// Fills the palette with master palette n of the game ("palettes.bin", else ".mas");
// leaves it as it was when the game has neither.
void loadpalette(RGBcolor* palette, int n);
// Writes master palette n into "palettes.bin" when it exists and is sound.
void savepalette(const RGBcolor* palette, int n);
// Writes the game's default palette as the old 6-bit ".mas" lump.
void write_old_master_palette();
// Marks the palette to be sent to the backend by the next presentation.
void master_palette_set(const RGBcolor* palette);
// Sends a pending palette now (under the input mutex); nothing when none is pending.
void palette_flush();
// Fades the shown palette to one colour in 32 steps; returns after the fade.
void fade_to_colour(int red, int green, int blue);
// Fades the shown palette to a palette in 32 steps; returns after the fade.
void fade_to_palette(const RGBcolor* palette);
// 6-bit palette values to 8 bits (0 stays 0, else 4v + 3).
int convert_palette_6bit(int v);
// Logs the palette as a source array of six-digit hexadecimal colours.
void master_palette_dump(const RGBcolor* palette);

// Tests: replaces the sleep between fade steps (nullptr restores plat_sleep_ms).
using FadeSleepFn = void (*)(int ms);
void set_fade_sleep(FadeSleepFn fn);
