// One hit of an attack on one target: whether it connects or fails, how far it
// moves which stat, cures, absorption, draining and the damage text. Outside
// battle the party screens use it on two records of their own (slots 0 and 1).
#pragma once

#include "game/world/combatant.h"

struct AttackData;

// Applies one hit from the attacker in slot attacker to the target in slot
// target (both 0-11). spread: the index of the last target (the number of
// others sharing a divided hit). True when the hit connected; false on a miss,
// a fail or a slot outside 0-11 (logged, nothing changes).
bool resolve_hit(int attacker, int target, Combatant& attacker_rec, Combatant& target_rec, const AttackData& attack,
                 int spread);
// a - b held within -32768..32767.
int clamped_difference(int a, int b);
// The damage text shows for the general data's ticks, centred on the combatant.
void show_damage_text(Combatant& who);
