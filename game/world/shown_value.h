// The value or text shown at the bottom left of the map while not empty: what a
// script shows ("showvalue"), or the tick speed the debug keys set. The game frame draws it.
#pragma once

#include <string>

extern std::string shown_value_text;  // empty when nothing is shown
// Start-up, leaving a package, tests: nothing shown.
void shown_value_reset();
