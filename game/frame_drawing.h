// Drawing one game frame on the draw page.
#pragma once

// Once per tick: the map layers, walkabouts, slices, menus and plot strings on draw_page.
void draw_game_frame();
