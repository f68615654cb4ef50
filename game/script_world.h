// The game world's answers to the interpreter's hooks (menus, heroes, NPCs,
// text boxes, and the deferred door, battle, teleport and NPC use).
#pragma once

// At start-up (from layer_hooks_install): connects the interpreter to the game.
void script_world_install();
