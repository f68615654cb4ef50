// The hero picker: the active heroes under a prompt, one of them chosen with
// Left, Right and the use key; and what the party screens share with it.
#pragma once

#include <string>

// The party slot 0..3 chosen, -1 when the player cancels or no active slot
// holds a hero. With `always` 0 and a single active hero, that hero's slot at
// once, without a screen.
int pick_hero(const std::string& prompt, int& always);

// The next active slot (0..3) from `slot` in the direction (-1 or +1) that
// holds a hero, wrapping around; `slot` itself when no other does.
int next_active_hero(int slot, int step);
// Frame `frame` of the walkabout of the rank'th present active hero, with its
// palette and transparent, at (x, y) on the page; nothing for a hero without one.
void draw_party_walkabout(int rank, int frame, int x, int y, int page);
