// The normal and edged fonts and text drawing.
#pragma once

#include <string>

// Draws text with the edged font in a colour on a page.
void text_draw_edged(const std::string& text, int x, int y, int colour, int page);
// Draws text with the normal font in a colour on a page.
void text_draw(const std::string& text, int x, int y, int colour, int page);
