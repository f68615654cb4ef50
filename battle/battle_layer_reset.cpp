/*
 * Returns the battle globals to their start-up values by calling each module's own reset.
 */
#include "battle/battle_layer_reset.h"

#include "battle/action_queue.h"
#include "battle/battle.h"
#include "battle/battle_run.h"

void battle_layer_reset() {
  battle_reset();
  action_queue_reset();
  battle_run_reset();
}
