// The party's inventory, as far as the map's users call it: items given and
// taken by NPCs and text boxes. Items are named by id + 1 (0 no item).
#pragma once

// Start-up, leaving a package, tests: nothing held.
void inventory_reset();

// Adds count of the item; a count of 0 or less adds nothing.
void add_items(int item, int count);
// Removes up to count of the item; count is left holding what was not removed.
// A count of 0 or less removes nothing.
void delete_items(int item, int& count);
// How many of the item the inventory holds.
int count_item(int item);
