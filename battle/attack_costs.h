// What an attack costs and whether a combatant can pay for it now, and which
// of the inventory's items a hero may use in battle.
#pragma once

#include <span>

#include "game/world/combatant.h"
#include "game/world/inventory.h"

struct AttackData;

constexpr int USABLE_ITEM_WORDS = (INVENTORY_SLOTS + 15) / 16;  // a bit per inventory slot

// cost lowered by a percentage stat (Focus): cost - floor(cost x percent / 100),
// the percent held to 0..100 (a higher Focus would make the cost negative).
int reduce_attack_cost(int cost, int percent);
// Whether the combatant in slot (of combatants) can use the attack now: not muted
// for an attack that muting blocks, the MP (lowered by Focus), for a hero on a
// level-MP spell list (kind 1) a use of spell level left, for a hero the items
// it needs. False for a slot outside combatants or a level outside 0..7 on kind 1.
bool attack_affordable(const AttackData& attack, int slot, int kind, int level, std::span<const Combatant> combatants);
// One bit per inventory slot: 1 when the hero may use the slot's item in battle.
// Every bit 0 for a hero outside 0..3 or combatants (logged).
void build_usable_items(std::span<int, USABLE_ITEM_WORDS> bits, std::span<const Combatant> combatants, int hero);
