#include "battle/battle_layer_reset.h"

#include "battle/action_queue.h"
#include "battle/battle.h"

void battle_layer_reset() {
  battle_reset();
  action_queue_reset();
}
