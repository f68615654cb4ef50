// An attack used on a hero outside battle (an item or a spell from the menus),
// through the battle's hit resolution.
#pragma once

// Applies attack to the hero in the target slot outside battle, from the
// caster slot or from an item (caster -1), with the stats outside_attacker_stats
// gives. spread: the number of other targets. The stat changes stay. A bad
// slot is logged and nothing changes.
void apply_attack_outside_battle(int caster, int target, int attack, int spread);
