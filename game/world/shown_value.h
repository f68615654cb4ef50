// The value or text a script shows over the map ("showvalue"); the game frame draws it.
#pragma once

#include <string>

extern std::string shown_value_text;  // empty when nothing is shown
// Start-up, leaving a package, tests: nothing shown.
void shown_value_reset();
