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

// The running instance waits, the runner testing the wait by the command's id.
void begin_command_wait(int argument);

// Of the game dispatcher: text boxes, doors, battles, teleports, NPC use, the
// game's end and reset, shown values, backdrops and the vehicle.
bool flow_commands(int id);
// Of the game dispatcher: map tiles, the pass map, tilesets, tile animation,
// walls and remembered map states.
bool map_tile_commands(int id);
// Of the game dispatcher: equipment, default weapons, spell-level uses, the
// outside-battle cure and NPC definitions.
bool equip_hero_commands(int id);
// Of the game dispatcher: shops, the items screen, the map overview and saved games.
bool screen_save_commands(int id);

// Of the common dispatcher: noop, the waits and the suspend switches.
bool wait_and_switch_commands(int id);
// Of the common dispatcher: tags, money, items and the inventory.
bool tag_money_item_commands(int id);
// Of the common dispatcher: songs, sound effects, the master palette and fades.
bool audio_palette_commands(int id);
// Of the common dispatcher: the plot strings.
bool plotstring_commands(int id);
// Of the common dispatcher: globals and save slots, script calls by id, the
// random seed, the play time and clock, and the script timers.
bool global_clock_timer_commands(int id);
// Of the common dispatcher: the walking heroes, the party's order, spell lists and the camera.
bool walking_party_commands(int id);
// Of the common dispatcher: slice handles as a tree, layout and hit tests.
bool slice_tree_commands(int id);
// Of the common dispatcher: sprite, rectangle and text slices.
bool slice_content_commands(int id);
// Of the common dispatcher: keys, joysticks and the map size.
bool input_commands(int id);
// Of the common dispatcher: enemies and formations in their working copies, formation sets.
bool enemy_formation_commands(int id);
// Of the game dispatcher: opening, reading, changing and closing menus.
bool menu_commands(int id);
