// The package loop: one pass per game package opened.
#pragma once

#include <string>

// The package's 8x8 font bitmap (".fnt"), from which the fonts are built.
extern int font_data[1025];

// Start-up, leaving a package, tests: the font bitmap zeroed (the next package loads its own).
void package_loop_reset();

// Once at start-up, after the command line was read: remembers the error
// level the "errlvl" option gave, the only one that outlasts a package.
void package_loop_init(const std::string& argv0);
// Steps of one pass up to the title loop: prepares the working folder, chooses
// the package, unpacks and opens it. Ends the program when there is nothing to play.
void open_package();
// The title loop and the tick loop of the opened package, until the package is left.
void play_package();
// Releases what the game loaded; ends the program for a package that was given,
// else empties the working folder for the next package.
void leave_package();
// Never returns: one pass per package until the program ends.
[[noreturn]] void package_loop();
