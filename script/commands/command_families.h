// The command families behind the dispatchers: each performs the ids it owns
// and returns whether it did, so a dispatcher can try them in turn.
#pragma once

// The dispatchers game_commands hands an id to, tried in this order. Each
// performs only its own ids and returns whether it did.
bool perform_game_command(int id);  // the game-flow and menu commands
bool npc_commands(int id);
bool common_commands(int id);
bool position_commands(int id);
bool hero_commands(int id);
// The chain of them, as game_commands calls it (start-up installs it there).
void perform_command(int id);

// The hero id in the rank-th occupied active slot, -1 none (of the hero commands).
int rank_to_hero(int rank);

// Of the common dispatcher: noop, the waits and the suspend switches.
bool wait_and_switch_commands(int id);
// Of the common dispatcher: tags, money, items and the inventory.
bool tag_money_item_commands(int id);
// Of the common dispatcher: songs, sound effects, the master palette and fades.
bool audio_palette_commands(int id);
// Of the common dispatcher: keys, joysticks and the map size.
bool input_commands(int id);
// Of the common dispatcher: enemies and formations in their working copies, formation sets.
bool enemy_formation_commands(int id);
// Of the game dispatcher: opening, reading, changing and closing menus.
bool menu_commands(int id);
