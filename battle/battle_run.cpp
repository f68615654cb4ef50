#include "battle/battle_run.h"

#include "battle/battle_setup.h"

BattleRun battle_run;
int battle_stack_base = 0;

void battle_run_reset() {
  // A battle cut short (the program ended during it) still holds its pictures.
  release_combatant_pictures(battle_run.c);
  battle_run = BattleRun{};
  battle_stack_base = 0;
}
