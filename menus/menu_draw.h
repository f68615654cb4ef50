// Laying out and drawing open menus each frame: the box, the item captions in
// their colours, the volume bar, the scroll bar that menus and other lists
// share, and a plain list of strings.
#pragma once

#include <string>
#include <vector>

#include "menus/menu_defs.h"

struct MenuRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Lays out and draws one open menu on a page (flips the state's flash).
void draw_menu(MenuDef& menu, MenuState& state, int page);
// The box rectangle of the menu on the page, stored in its BoxX .. BoxH.
void layout_menu_box(MenuDef& menu, int page);
// Where a caption starts on the row'th visible row of the laid-out box.
void menu_item_text_position(const MenuDef& menu, const std::string& caption, int row, int& x, int& y);
// How far an anchor moves a box of the size: half for 0, all for 1, none otherwise.
int anchor_offset(int anchor, int size);
// The scroll bar of a menu on its box's right edge.
void draw_menu_scrollbar(const MenuState& state, const MenuDef& menu, int page);
// The scroll bar of a list of entries first .. last.
void draw_list_scrollbar(const MenuState& state, const MenuRect& rect, int boxstyle, int page);
// A scroll bar over count entries; nothing when all fit on one page.
void draw_scrollbar(const MenuState& state, const MenuRect& rect, int count, int boxstyle, int page);
// The visible strings of a list, 8 pixels apart from (x, y); the cursor's row
// flashes and is cut to its last max_length characters unless no_highlight.
void draw_string_list(const std::vector<std::string>& strings, const MenuState& state, int x, int y, int page,
                      bool edged, bool no_highlight, int max_length);
