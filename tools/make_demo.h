// Shared state of the demo package maker: each part of the demo adds its lumps.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "gfx/palette.h"

struct Demo {
  std::string src, out_folder;
  RGBcolor palette[256];
  std::map<char, int> colour_of;  // art letter -> palette index
  std::vector<std::string> lumps;  // lump file names in out_folder, in archive order
  std::vector<int> gen = std::vector<int>(500, 0);  // the general data words, saved last
};

// Reads the non-empty lines of a text file that do not start with "#".
bool read_lines(const std::string& path, std::vector<std::string>& lines);
// Writes a lump file into the scratch folder and lists it.
bool write_demo_lump(Demo& d, const std::string& name, const std::vector<unsigned char>& bytes);
// The parts of the demo beyond the title screen (maps, heroes, text boxes ...).
bool make_demo_extras(Demo& d);
// Last: the record sizes, repairs and colours that mark a package of the current format.
bool make_demo_format_marks(Demo& d);
