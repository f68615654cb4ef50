// Drawing the current map's layers for a game frame, split where the
// walkabouts go between them.
#pragma once

// The layers under the walkabouts: layer 0 (without its overhead tiles unless the
// overlay is suspended) and the shown layers below gmap word 31.
void draw_map_layers_under(int page);
// The shown layers from gmap word 31 up, then layer 0's overhead tiles.
void draw_map_layers_over(int page);
// Both, for a frame without walkabouts.
void draw_map_layers(int page);
