// Whether a page shows a line of 8 by 8 text: within the line's cells, the
// pixels of the text's colour are exactly those the font draws for it.
#pragma once

#include <string>

#include "tests/support/gfx/test_backend.h"

struct TextLine {
  std::string text;
  int x, y;
  int colour;          // a master-palette index
  bool edged = false;  // the outlined font
};

// The line on a page shown by the test backend.
bool shows_text(const ShownPage& page, const TextLine& line);
// The line on a video page.
bool page_shows_text(int page, const TextLine& line);
