// A hero's battle bits: its own with those of the items it wears, and the
// element flags of its combatant taken from them.
#pragma once

#include <span>

#include "game/world/combatant.h"

// row := the hero_bits of the party slot OR-ed with the battle bits (item words
// 70-72) of each item it has equipped. A slot outside 0..40 is logged and gives zeros.
void hero_equipment_bits(std::span<int, HERO_BIT_WORDS> row, int slot);
// The weak, strong, absorbed and enemy-type flags (bits 0-31 of that row, -1 set).
void set_hero_elements(Combatant& who, int slot);
