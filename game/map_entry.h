// Entering a map: its parts, doors, music, NPCs and the after-battle script.
#pragma once

// Enters the current map; after_battle and after_load are -1 (true) or 0.
void enter_map(int after_battle, int after_load);
// A formation of formation set `set` at random; -1 when every slot is empty.
int choose_random_formation(int set);
