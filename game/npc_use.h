// Using NPCs and the on-key trigger.
#pragma once

// The NPC instance being used, -1 none.
extern int used_npc;

// cause 0 the use key (the tile ahead of the leader), 1 touched, 2 a script.
void use_npc(int cause, int x, int y);
// Every tick while the map has an on-key script: starts it when a key is down.
void check_onkey_trigger(int script);
// Whenever tags may have changed: shows or hides the 300 placed NPCs by their tag conditions.
void update_npc_visibility();
