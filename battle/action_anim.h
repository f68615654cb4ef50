// The animation of an action: when it starts, its attack is settled (the
// instead chain, the cost check, the targets left) and its whole animation
// script is written from the attack's attacker animation and graphic pattern.
#pragma once

// The action of battle_run's `acting` slot and `attack`: writes the script and
// sets `anim_state`, or drops the action (`attack` -1).
void build_action_anim();

// The instructions that move the attacker before, during (once per repeat) and after its hits.
void attacker_motion_start();
void hero_attack_motion();
void enemy_attack_motion();
void attacker_motion_end();
// A target knocked back by a hit, and back in place after it.
void target_recoil(int target);
void target_recover(int target);

// Where hero `hero` holds its weapon (point 0 or 1; axis 0 x, 1 y), from the hero
// file; where item `item` is held (0 for no item), from the item file.
int hero_hand_point(int hero, int point, int axis);
int item_handle_point(int item, int point, int axis);

// The instructions of the action's graphic pattern (attack word 15), hits
// repeats, graphics mirrored by flip; each pattern ends with the end
// instruction, and a pattern outside 0-10 has nothing else.
void write_action_pattern(int hits, int flip);
