// The saved-game file: 32 slots of the package's ".sav", and the globals file
// scripts read and write beside it.
#pragma once

bool save_sav_slot(int slot);            // false (and one log line) when the slot is refused or the file could not be written whole
bool load_sav_slot(int slot);            // false when the slot is refused or holds no saved game (first word not 2 or 3): nothing changed
int save_slot_word(int slot);            // first word as unsigned 16-bit, 0 when the file is shorter or the slot is refused
void erase_save_slot(int slot);          // the slot no longer holds a saved game
void read_sav_globals(int slot, int first, int last);   // globals first..last from the slot's globals, 0 where absent
bool write_sav_globals(int slot, int first, int last);  // false (and one log line) when refused or not written whole
