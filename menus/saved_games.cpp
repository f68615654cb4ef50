// Stand-in until the saved-game file is built: no slot is written or read.
#include "menus/saved_games.h"

bool save_sav_slot(int) { return false; }
bool load_sav_slot(int) { return false; }
int save_slot_word(int) { return 0; }
void erase_save_slot(int) {}
void read_sav_globals(int, int, int) {}
bool write_sav_globals(int, int, int) { return false; }
