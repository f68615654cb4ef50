// Entering a map: its parts, doors, music, NPCs and the after-battle script.
#pragma once

#include "game/world/formation_sets.h"

// Enters the current map; after_battle and after_load are -1 (true) or 0.
void enter_map(int after_battle, int after_load);
