// Shared pieces of the BMP reader and writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/bmp.h"

// Bytes of one stored pixel row: padded to a multiple of 4.
long bmp_row_bytes(long w, int bits);

// A BMP file open for reading, with its checked headers.
struct BmpIn {
  mutable FileHandle f;
  long size = 0;
  BmpInfoHeader info;
  uint32_t data_offset = 0;
  bool top_down = false;
  int w = 0, h = 0;  // sizes checked against BMP_MAX_SIDE (h made positive)
  // Bytes at offset; bytes past the end of the file read as 0.
  void read_at(long offset, size_t n, uint8_t* out) const;
  // The frame row that stored row i fills.
  int frame_row(int i) const { return top_down ? i : h - 1 - i; }
};

// Opens the file and reads both headers; false when it is missing or not "BM".
bool bmp_open(const std::string& file, BmpIn& in);
// bmp_open, then checks the sizes; false (logged) for sizes out of bounds.
bool bmp_open_image(const std::string& file, BmpIn& in);
// The colour table of a 4- or 8-bit file (2^bits entries of blue, green, red, 0).
std::vector<RGBcolor> bmp_colour_table(const BmpIn& in);
