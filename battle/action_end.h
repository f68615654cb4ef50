// The steps around an action: the menu hero's target choice that queues it,
// the enemies an enemy calls in when hit, and the tidying when it ends.
#pragma once

// An enemy in slot target, hit by the action, calls in the enemies its
// definition names for the action's element (the first that matches).
void spawn_on_hit(int target);
// After the action's script ended: the caption kept for the action goes, the
// battle's outcome is checked.
void end_of_action();
