// Stand-ins for slice types whose module is not built yet: plain slices that
// carry the type code and no data.
#include "slices/grid_menu_slices.h"
#include "slices/slice.h"

static Slice* plain_slice_of_type(Slice* parent, int type) {
  Slice* sl = NewSlice(parent);
  if (sl) sl->SliceType = type;
  return sl;
}

Slice* NewMenuSlice(Slice* parent, const MenuSliceData*) { return plain_slice_of_type(parent, SL_MENU); }
Slice* NewMenuItemSlice(Slice* parent, const MenuItemSliceData*) { return plain_slice_of_type(parent, SL_MENUITEM); }
Slice* NewGridSlice(Slice* parent, const GridSliceData*) { return plain_slice_of_type(parent, SL_GRID); }
