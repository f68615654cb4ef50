// Stand-ins until the battle is built: a battle ends at once in victory and a
// hit changes nothing.
#include "battle/battle.h"

int last_formation = -1;

void battle_reset() { last_formation = -1; }

int battle(int& formation, int&) {
  last_formation = formation;
  return 1;
}
void set_hero_elements(Combatant&, int) {}
bool resolve_hit(int, int, Combatant&, Combatant&, const AttackData&, int) { return false; }
