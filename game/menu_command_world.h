// The menu stack's answers to the menu commands' hooks: scripts open, change
// and close menus through the same operations as the player's keys.
#pragma once

// At start-up (from layer_hooks_install): connects the menu commands to the menu stack.
void menu_command_world_install();
