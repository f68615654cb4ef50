// A shop's own menu: its name over the options its record offers (buy, sell,
// hire, inn, equip, save, map, team) and "Exit"; each opens its screen and
// comes back here.
#pragma once

// The modal menu of shop n; a shop offering nothing returns at once, one
// offering a single option runs it without showing the menu. The fade-in
// counter is the main loop's (an inn stay sets it); the last argument is
// unused and kept for the callers.
void shop_menu(int shop, int& fade_in_counter, int);
