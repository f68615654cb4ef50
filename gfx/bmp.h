// BMP files for 8-bit frames (4-, 8- and 24-bit files), the nearest palette
// colour, and the F12 screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/file_prims.h"
#include "gfx/palette.h"

struct Frame;

// The 40-byte info header, in file order.
struct BmpInfoHeader {
  int32_t size = 0;
  int32_t width = 0;
  int32_t height = 0;  // positive: bottom row first; negative: top row first
  int16_t planes = 0;
  int16_t bitcount = 0;
  int32_t compression = 0;  // 0 none, 2 four-bit run-length
  int32_t imagesize = 0;
  int32_t xres = 0, yres = 0;
  int32_t clrused = 0, clrimportant = 0;
};

// Frames read from BMP files are at most this wide and high.
constexpr int BMP_MAX_SIDE = 8192;

// Replaces the file and writes both headers; the open file to go on with, closed when it cannot be written.
FileHandle bmp_create(const std::string& file, int w, int h, int bits);
// Writes the frame as an 8-bit file with the 256 palette colours; false when it cannot be written.
bool bmp_save8(const std::string& file, const Frame* frame, const RGBcolor* palette);
// Writes a frame of values 0 to 15 as a 4-bit file with palette[indices[k]] as colour k.
bool bmp_save4(const std::string& file, const Frame* frame, const RGBcolor* palette, const int* indices);
// -1 with the info header copied out when the file is readable and begins with "BM", else 0.
int bmp_read_header(const std::string& file, BmpInfoHeader& info);
// The colour indices of a 4- or 8-bit file as a new frame; none for anything else.
Frame* bmp_load(const std::string& file);
// A 24-bit file as a new frame of the nearest palette colours; none for anything else.
Frame* bmp_load24(const std::string& file, const RGBcolor* palette);
// Entry 16y + x of the palette gets pixel x, y of a 16 by 16 24-bit file.
void bmp_palette_from_image(const std::string& file, RGBcolor* palette);
// Copies a 4- or 8-bit file's colour table into the palette; its bit depth, 0 when not a BMP.
int bmp_read_palette(const std::string& file, RGBcolor* palette);
// The nearest master colours of a 4- or 8-bit file's table into an index table from element start.
void bmp_palette_to_master(const std::string& file, const RGBcolor* master, std::vector<int>& table, int start);
// The index of the palette entry nearest to a colour (the first of equals).
int nearest_colour(const RGBcolor* palette, int r, int g, int b);

// Screenshot state: the number to try next and the shots held in the temporary folder.
extern int next_screenshot_number;
extern std::vector<std::string> pending_screenshots;
// Called by every poll_keys: acts on the F12 key.
void screenshot_save();
// Saves the view page (unless the backend does) as name + ".bmp".
void screenshot_write(const std::string& name);
