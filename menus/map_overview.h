// The map overview: a scaled-down picture of the current map over the screen,
// with a flashing mark at a position, until a key is pressed.
#pragma once

// Runs the overview marked at map pixel (x, y) (the menus give the leader's
// position). A map that cannot be pictured shows nothing and returns at once.
void map_overview(int x, int y);
