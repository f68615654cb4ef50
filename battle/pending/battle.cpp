// Stand-in until the battle is built: a battle ends at once in victory.
#include "battle/battle.h"

int last_formation = -1;

void battle_reset() { last_formation = -1; }

int battle(int& formation, int&) {
  last_formation = formation;
  return 1;
}
