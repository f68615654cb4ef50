// The equipment screen: the player puts items of the inventory into the five
// equipment slots of an active hero and takes them out, with a preview of the
// stats (its rules: menus/equip_lists.h).
#pragma once

// Runs the screen for the hero in active slot `slot`; Left and Right move to
// the other active heroes without changing the caller's slot. An empty or bad
// slot opens nothing.
void equip_screen(int& slot);
