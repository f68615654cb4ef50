// The steps around an action: the menu hero's target choice that queues it,
// the enemies an enemy calls in when hit, and the tidying when it ends.
#pragma once

// While a hero's menu is open and a target choice runs: the cancel, setting up,
// the automatic choice, the pointer's moves and the confirmation (battle_run).
void choose_targets();
// The pointer's slot and the selected ones become the hero's targets and its
// queued action; its menu closes.
void confirm_targets();
// An enemy in slot target, hit by the action, calls in the enemies its
// definition names for the action's element (the first that matches).
void spawn_on_hit(int target);
// After the action's script ended: the caption kept for the action goes, the
// battle's outcome is checked.
void end_of_action();
