#include "battle/battle_run.h"

BattleRun battle_run;
int battle_stack_base = 0;

void battle_run_reset() {
  battle_run = BattleRun{};
  battle_stack_base = 0;
}
