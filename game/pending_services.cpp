// Stand-ins for game-world services whose modules are not built yet; each goes
// when its module arrives.
#include "game/map_entry.h"

void enter_map(int, int) {}
