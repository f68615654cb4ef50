// The order and team screen: the player exchanges heroes among the four active
// slots (order) and with the reserve, party slots 4 to 40 (team). Locked heroes
// keep their slots: a locked active hero trades places only within the active
// row, and locked reserve heroes are not listed.
#pragma once

#include <string>

#include "game/world/party.h"

constexpr int TEAM_MODE_ORDER = 0, TEAM_MODE_TEAM = 1;
constexpr int TEAM_NONE = -1;      // no pick; the reserve cursor in the active row
constexpr int TEAM_ROWS_SHOWN = 8;

struct TeamMenuState {
  int mode = TEAM_MODE_ORDER;
  int picked = TEAM_NONE;          // 0..3 an active slot, 4 + i reserve entry i
  int reserve_cursor = TEAM_NONE;  // a reserve entry, or TEAM_NONE in the active row
  int active_cursor = 0;
  int top = 0;                     // the first reserve entry shown
  int last = -1;                   // the last reserve entry
  int rows = 0;                    // reserve rows shown
  int active_count = 0;            // active slots holding a hero
  int widest = 0;                  // characters of the widest reserve caption
  // The entry that names an empty reserve slot, last in the list; TEAM_NONE
  // when every reserve slot holds a hero.
  int remove_entry = TEAM_NONE;
  std::string info;                // the name under the active cursor
  int entry_slot[PARTY_SLOTS] = {};
  std::string entry_caption[PARTY_SLOTS];
  int tog = 0;
};

// The reserve entries (the unlocked reserve heroes, then the lowest empty
// reserve slot when there is one), the rows, the active count and the info text.
void build_reserve_entries(TeamMenuState& state);
// The info text: the name in the active slot under the cursor while the
// cursor is in the active row, else empty.
void refresh_team_info(TeamMenuState& state);
// The use key: picks what is under the cursor, or exchanges it with the pick
// unless the locks or the last active hero forbid it (then the pick stays).
void team_use_key(TeamMenuState& state);
// Whether the entry may take the picked active slot's hero (it is drawn so).
bool reserve_entry_takes_pick(const TeamMenuState& state, int entry);

// Runs the screen in a mode (TEAM_MODE_ORDER or TEAM_MODE_TEAM).
void team_menu(int& mode);
