// Naming a hero: the player types a new name for the hero in a party slot,
// confirmed with the use key; cancel puts back the name it had.
#pragma once

// Edits hero_names[slot] in place (at most the hero's maximum name length,
// 16 when it sets none; a longer old name keeps its length). An empty slot or
// one outside the party opens nothing.
void name_hero(int slot);
