// The command families behind the dispatchers: each performs the ids it owns
// and returns whether it did, so a dispatcher can try them in turn.
#pragma once

// Of the common dispatcher: noop, the waits and the suspend switches.
bool wait_and_switch_commands(int id);
// Of the common dispatcher: tags, money, items and the inventory.
bool tag_money_item_commands(int id);
// Of the common dispatcher: songs, sound effects, the master palette and fades.
bool audio_palette_commands(int id);
// Of the game dispatcher: opening, reading, changing and closing menus.
bool menu_commands(int id);
