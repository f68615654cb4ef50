// Grid, Menu and MenuItem slices: a grid places its children in the cells of
// a table (clipping each to its cell when Clip is on); a menu's items blink
// when selected.
#pragma once

#include <cstdint>
#include <string>

struct Slice;

struct GridSliceData {
  int32_t Show = 0;  // draw the grid lines
  int32_t Rows = 1;
  int32_t Cols = 1;
};

struct MenuSliceData {
  int32_t Selected = 0;  // Ordinal of the highlighted item
  int32_t Tog = 0;       // blink phase, flipped at every draw of the menu
};

struct MenuItemSliceData {
  int32_t Ordinal = 0;  // the item's place among the menu's children when made
  std::string Caption;
  int32_t Disabled = 0;
};

// Constructors: a new slice under parent owning a copy of data (none: a
// default record); null ("Out of memory?!" logged) when it cannot be made.
// A grid starts with one row and one column whatever data says.
Slice* NewGridSlice(Slice* parent, const GridSliceData* data);
Slice* NewMenuSlice(Slice* parent, const MenuSliceData* data);
// The item's Ordinal is its place as the parent's new last child (0 without a parent).
Slice* NewMenuItemSlice(Slice* parent, const MenuItemSliceData* data);

// rows > 0 sets Rows, cols > 0 sets Cols; a null slice is logged, another type a level-5 script error.
void ChangeGridSlice(Slice* sl, int rows, int cols);
// The data records; null (logged) for a null slice.
GridSliceData* GetGridSliceData(Slice* sl);
MenuSliceData* GetMenuSliceData(Slice* sl);
MenuItemSliceData* GetMenuItemSliceData(Slice* sl);
// Sets a menu item's width to its caption's.
void UpdateMenuItemSlice(Slice* sl);

// The x (y) a child aligns to within a grid cell of the given width (height); 0 (logged) for a null child.
int GridSliceXAlign(const Slice* child, const Slice* grid, int cellwidth);
int GridSliceYAlign(const Slice* child, const Slice* grid, int cellheight);

// The type methods.
void DrawGridSlice(Slice* sl, int page);
void DisposeGridSlice(Slice* sl);
void GridChildRefresh(Slice* grid, Slice* child);
void GridChildDraw(Slice* sl, int page);
void DrawMenuSlice(Slice* sl, int page);
void DisposeMenuSlice(Slice* sl);
void DrawMenuItemSlice(Slice* sl, int page);
void DisposeMenuItemSlice(Slice* sl);
