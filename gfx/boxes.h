// Boxes in the fifteen UI styles: background, one-pixel edge and the 16-piece
// border sprites of the style, which stay loaded until unload_box_borders.
#pragma once

struct Frame;

// Background modes.
constexpr int BOX_SOLID = 0;
constexpr int BOX_TRANSLUCENT = 1;
constexpr int BOX_NO_BACKGROUND = 2;
// Border values other than the styles 0..14.
constexpr int BOX_EDGE_ONLY = -1;
constexpr int BOX_NO_EDGE = -2;

// A box of style 1..15 centred on (x, y), w by h, on a page; logs a bad style and draws nothing.
void centerbox(int x, int y, int w, int h, int style, int page);
// The same with the translucent background.
void centerbox_translucent(int x, int y, int w, int h, int style, int page);
// edgeboxstyle with the top left at the centre minus half the size, rounded half to even.
void centered_edgebox(int x, int y, int w, int h, int boxstyle, int page, bool translucent, bool no_border);
// A box of style 0..14 at x, y; logs a bad style and draws nothing.
void edgeboxstyle(int x, int y, int w, int h, int boxstyle, int page, bool translucent, bool no_border);
// A box in given colours on a page (border 0..14 a style's sprites, -1 edge only, other no edge).
void draw_edgebox(int x, int y, int w, int h, int bgcol, int edgecol, int page, int bgmode, int border);
// The same on a frame; nothing for none.
void render_box(int x, int y, int w, int h, int bgcol, int edgecol, Frame* target, int bgmode, int border);
// Four filled bands of the given thickness around the rectangle.
void draw_rect_outline(int x, int y, int w, int h, int colour, int thickness, int page);
// Loads the border sprites and palettes of the 15 styles from the UI colours.
void load_box_borders();
// Releases the border sprites and palettes; the next styled box reloads them.
void unload_box_borders();
// Whether the border table is loaded (tests and the palette cache's clear).
bool box_borders_loaded();
