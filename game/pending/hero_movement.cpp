// Stand-in until the hero movement module is built: nobody moves.
#include "game/hero_movement.h"

void move_heroes() {}
