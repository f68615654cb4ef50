// The team screen's rules: its reserve entries and what the use key exchanges.
#include <algorithm>

#include "data/bitset.h"
#include "data/names.h"
#include "menus/team_screen.h"

namespace {

constexpr int REMOVE_WIDTH = 7;  // the box counts the remove entry this wide

bool locked(int slot) { return readbit(hero_locks, 0, slot) != 0; }
bool in_active_row(const TeamMenuState& s) { return s.reserve_cursor == TEAM_NONE; }
bool on_remove_entry(const TeamMenuState& s, int entry) { return s.remove_entry != TEAM_NONE && entry == s.remove_entry; }


}  // namespace

void refresh_team_info(TeamMenuState& s) {
  const int slot = s.active_cursor;
  s.info = in_active_row(s) && party_slots[slot] != 0 ? hero_names[slot] : "";
}

// Entries run in slot order and entry_slot maps each one back to its party slot, so an entry
// number holds good only until the next rebuild. The arrays cannot overflow: the remove entry is
// added only when a reserve slot is empty, so there are never more entries than reserve slots.
void build_reserve_entries(TeamMenuState& s) {
  int n = 0;
  s.widest = 0;
  for (int slot = ACTIVE_SLOTS; slot < PARTY_SLOTS; ++slot) {
    if (party_slots[slot] == 0 || locked(slot)) continue;
    s.entry_slot[n] = slot;
    s.entry_caption[n] = hero_names[slot];
    s.widest = std::max(s.widest, static_cast<int>(hero_names[slot].size()));
    ++n;
  }
  // With every reserve slot taken there is no empty one to name: no entry.
  const int empty = find_party_slot(0, ACTIVE_SLOTS, PARTY_SLOTS - 1, 1);
  s.remove_entry = TEAM_NONE;
  if (empty >= 0) {
    s.remove_entry = n;
    s.entry_slot[n] = empty;
    s.entry_caption[n] = read_global_string(48, "-REMOVE-", 10);
    s.widest = std::max(s.widest, REMOVE_WIDTH);
    ++n;
  }
  s.last = n - 1;
  s.rows = std::min(TEAM_ROWS_SHOWN, n);
  s.active_count = party_size(ACTIVE_SLOTS - 1);
  // An empty list has last == -1, which equals TEAM_NONE, so the cursor drops back to the active
  // row. When an exchange shortens the list from 4 entries to 3, a cursor on entry 3 moves to 2.
  s.reserve_cursor = std::min(s.reserve_cursor, s.last);
  refresh_team_info(s);
}

bool reserve_entry_takes_pick(const TeamMenuState& s, int entry) {
  // With no pick, or with a reserve entry picked, there is no active hero to refuse.
  if (s.picked < 0 || s.picked >= ACTIVE_SLOTS) return true;
  if (on_remove_entry(s, entry) && s.active_count < 2) return false;
  return !locked(s.picked);
}

void team_use_key(TeamMenuState& s) {
  const bool active_row = in_active_row(s);
  if (s.picked == TEAM_NONE) {
    s.picked = active_row ? s.active_cursor : ACTIVE_SLOTS + s.reserve_cursor;
    return;
  }
  int second = 0;
  // An active slot was picked first. A second active slot skips the lock test, which is how locked
  // heroes can still change places within the row.
  if (s.picked < ACTIVE_SLOTS) {
    if (!active_row && !reserve_entry_takes_pick(s, s.reserve_cursor)) return;
    second = s.picked;
  } else {
    const int r = s.picked - ACTIVE_SLOTS;
    // The same two rules for the opposite order of picking. They are tested here directly because
    // reserve_entry_takes_pick looks only at an active pick and would answer true.
    if (active_row && on_remove_entry(s, r) && s.active_count < 2) return;
    if (active_row && locked(s.active_cursor)) return;
    second = s.entry_slot[r];
  }
  const int first = active_row ? s.active_cursor : s.entry_slot[s.reserve_cursor];
  swap_party_slots(first, second);
  s.picked = TEAM_NONE;
  // The exchange may have changed which heroes are in reserve, so the old entry numbers are stale.
  // The pick, which may be such a number, is dropped first.
  build_reserve_entries(s);
}
