#include "game/world/money.h"

int gold = 0;

void money_reset() { gold = 0; }
