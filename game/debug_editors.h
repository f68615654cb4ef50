// Debug editors of the map screen: a modal editor of any word and bit of an
// int array (the general data or the map properties), and the tag overlay that
// lists tags with their names and sets or clears them while the game runs.
#pragma once

#include <span>
#include <string>

extern int tag_debugger_cursor;  // the tag the overlay points at, 0..1999
extern int tag_debugger_top;     // the first of its five rows

// Start-up, leaving a package, tests: the overlay back at tag 0.
void debug_editors_reset();

// Modal: shows and edits the words of the array, titled with the label; returns on Esc.
void debug_word_editor(std::span<int> array, const std::string& label);
// One frame of the tag overlay: reads its keys and draws onto the page.
void tag_debugger(int page);
