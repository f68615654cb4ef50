// What the rest of the program calls in the script interpreter and reads of
// its state: the interpreter's own modules, and the declarations of the
// modules still to come (their stand-ins are in script/pending/).
#pragma once

#include <string>

#include "script/script_cache.h"
#include "script/script_commands.h"
#include "script/script_debugger.h"
#include "script/script_instances.h"
#include "script/script_runner.h"
#include "script/script_stepper.h"
#include "script/script_variables.h"

// A script text string that may be shown on the map.
struct PlotString {
  std::string text;
  int x = 0, y = 0;
  int colour = 0;
  int background = 0;
  int flags = 0;  // bit 0 shown, bit 1 plain text on the background colour
};

extern PlotString plotstrings[32];
// Start-up, leaving a package, tests: every plot string empty and hidden.
void plotstrings_reset();

extern int error_suppression_level;  // script errors at or below it are only logged
// Logs a script error ("Scripterr(" level and message) and shows it above the suppression level.
void Scripterr(const std::string& message, int level);
// Draws every shown plot string on the draw page.
void draw_plotstrings();
