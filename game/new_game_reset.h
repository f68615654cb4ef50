// The reset between games: every piece of a game's state back to a game that
// has not begun, without leaving the package.
#pragma once

#include <string>

// Before a new game, before a saved game is restored over it and when a game
// ends: the map, party, inventory, tags, globals, shops, vehicle, text box,
// plot strings, menus, remembered maps, scripts, walkabouts, timers and the
// game's slices start again, and the general data is read again from the
// package (undoing what scripts changed); status_text is emptied. The
// followers' trail, the speeds and the last save slot are left to
// reset_party_positions; the music and the menu handle counters stay.
void reset_game_state(std::string& status_text);
