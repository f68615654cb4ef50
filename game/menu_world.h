// The game world's answers to the menus' hooks (map, text boxes, tags, the quit
// prompt, a pending load and the scripts).
#pragma once

// At start-up (from layer_hooks_install): connects the menus to the game.
void menu_world_install();
