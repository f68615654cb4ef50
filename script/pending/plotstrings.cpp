// Stand-in until plot strings are drawn: they are kept but never shown.
#include "script/script_services.h"

PlotString plotstrings[32];

void plotstrings_reset() {
  for (PlotString& s : plotstrings) s = PlotString{};
}

void draw_plotstrings() {}
