// The game world's answers to the hooks of the wait, switch, tag, money and
// inventory commands (money, inventory, item tags, NPC visibility, caterpillar, party).
#pragma once

// At start-up (from layer_hooks_install): connects those commands to the game.
void world_command_world_install();
