// The 32 plot strings and their drawing over the frame.
#include "gfx/fonts.h"
#include "gfx/pages.h"
#include "script/script_services.h"

PlotString plotstrings[32];

void plotstrings_reset() {
  for (PlotString& s : plotstrings) s = PlotString{};
}

void draw_plotstrings() {
  for (const PlotString& s : plotstrings) {
    if (!(s.flags & 1)) continue;
    // Bit 1 picks plain text on the string's own background colour; without it the text is drawn
    // edged and the background field plays no part.
    if (s.flags & 2) {
      text_colour(s.colour, s.background);
      text_draw(s.text, s.x, s.y, draw_page);
    } else {
      text_draw_edged(s.text, s.x, s.y, s.colour, draw_page);
    }
  }
}
