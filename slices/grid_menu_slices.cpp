// Grid, Menu and MenuItem slices.
#include "slices/grid_menu_slices.h"

#include <algorithm>
#include <climits>

#include "data/debug_log.h"
#include "data/text_helpers.h"
#include "data/uicolors.h"
#include "gfx/boxes.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "slices/content_slice.h"
#include "slices/slice.h"
#include "slices/slice_layout.h"
#include "slices/slice_save.h"
#include "slices/slice_types.h"

// Cell arithmetic is done in 64 bits: sizes and counts may come from a file,
// and their products do not fit in 32.
static int32_t to_int32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

namespace {
struct Cells {
  int64_t w, h;  // the size of one cell
  int64_t across;  // columns as they place children: at least 1
};
}  // namespace

static Cells grid_cells(const Slice* grid, const GridSliceData& d) {
  int64_t across = std::max(1, d.Cols);
  return {grid->Width / across, grid->Height / std::max(1, d.Rows), across};
}

Slice* NewGridSlice(Slice* parent, const GridSliceData* data) {
  Slice* sl = new_content_slice(parent, data ? *data : GridSliceData{}, SL_GRID, DrawGridSlice, DisposeGridSlice,
                                SaveGridSlice, LoadGridSlice);
  if (!sl) return nullptr;
  sl->ChildRefresh = GridChildRefresh;
  sl->ChildDraw = GridChildDraw;
  GridSliceData* d = static_cast<GridSliceData*>(sl->SliceData);
  d->Rows = 1;
  d->Cols = 1;
  return sl;
}

Slice* NewMenuSlice(Slice* parent, const MenuSliceData* data) {
  return new_content_slice(parent, data ? *data : MenuSliceData{}, SL_MENU, DrawMenuSlice, DisposeMenuSlice,
                           SaveMenuSlice, LoadMenuSlice);
}

Slice* NewMenuItemSlice(Slice* parent, const MenuItemSliceData* data) {
  Slice* sl = new_content_slice(parent, data ? *data : MenuItemSliceData{}, SL_MENUITEM, DrawMenuItemSlice,
                                DisposeMenuItemSlice, SaveMenuItemSlice, LoadMenuItemSlice);
  if (!sl) return nullptr;
  // Loading a tree makes items before they have a parent: they start at 0.
  static_cast<MenuItemSliceData*>(sl->SliceData)->Ordinal = parent ? parent->NumChildren - 1 : 0;
  return sl;
}

void ChangeGridSlice(Slice* sl, int rows, int cols) {
  if (!slice_check_type(sl, SL_GRID, "ChangeGridSlice", " as a grid")) return;
  GridSliceData* d = GetGridSliceData(sl);
  if (!d) return;
  if (rows > 0) d->Rows = rows;
  if (cols > 0) d->Cols = cols;
}

template <typename Data>
static Data* slice_data(Slice* sl, const char* routine) {
  if (!sl) {
    debug(std::string(routine) + " null ptr");
    return nullptr;
  }
  return static_cast<Data*>(sl->SliceData);
}

GridSliceData* GetGridSliceData(Slice* sl) { return slice_data<GridSliceData>(sl, "GetGridSliceData"); }
MenuSliceData* GetMenuSliceData(Slice* sl) { return slice_data<MenuSliceData>(sl, "GetMenuSliceData"); }
MenuItemSliceData* GetMenuItemSliceData(Slice* sl) { return slice_data<MenuItemSliceData>(sl, "GetMenuItemSliceData"); }

void UpdateMenuItemSlice(Slice* sl) {
  MenuItemSliceData* d = slice_data<MenuItemSliceData>(sl, "UpdateMenuItemSlice");
  if (d) sl->Width = textwidthpx(d->Caption);
}

// The start of a cell's padded box along one axis, by the child's alignment.
static int64_t cell_align(int align, int64_t start, int64_t cell, int pad_near, int pad_far) {
  switch (align) {
    case 0: return start + pad_near;
    case 1: return start + pad_near + (cell - pad_near - pad_far) / 2;
    case 2: return start + cell - pad_far;
    default: return 0;
  }
}

int GridSliceXAlign(const Slice* child, const Slice* grid, int cellwidth) {
  if (!child) {
    debug("GridSliceXAlign null ptr");
    return 0;
  }
  return to_int32(cell_align(child->AlignHoriz, grid->ScreenX, cellwidth, grid->PaddingLeft, grid->PaddingRight));
}

int GridSliceYAlign(const Slice* child, const Slice* grid, int cellheight) {
  if (!child) {
    debug("GridSliceYAlign null ptr");
    return 0;
  }
  return to_int32(cell_align(child->AlignVert, grid->ScreenY, cellheight, grid->PaddingTop, grid->PaddingBottom));
}

void GridChildRefresh(Slice* grid, Slice* child) {
  if (!child) {
    debug("GridChildRefresh null ptr");
    return;
  }
  const GridSliceData* d = grid ? static_cast<const GridSliceData*>(grid->SliceData) : nullptr;
  if (!d) return;
  Cells cell = grid_cells(grid, *d);
  int64_t k = SliceIndexAmongSiblings(child);
  int64_t col = k % cell.across, row = k / cell.across;
  int64_t x0 = grid->ScreenX + cell.w * col, y0 = grid->ScreenY + cell.h * row;
  if (child->Fill) {
    child->ScreenX = to_int32(x0 + grid->PaddingLeft);
    child->ScreenY = to_int32(y0 + grid->PaddingTop);
    child->Width = to_int32(cell.w - grid->PaddingLeft - grid->PaddingRight);
    child->Height = to_int32(cell.h - grid->PaddingTop - grid->PaddingBottom);
    return;
  }
  // The cell's offset is added outside the alignment: an unknown alignment gives 0, not the offset.
  child->ScreenX =
      to_int32(cell_align(child->AlignHoriz, grid->ScreenX, cell.w, grid->PaddingLeft, grid->PaddingRight) +
               cell.w * col + child->X - SliceXAnchor(child));
  child->ScreenY =
      to_int32(cell_align(child->AlignVert, grid->ScreenY, cell.h, grid->PaddingTop, grid->PaddingBottom) +
               cell.h * row + child->Y - SliceYAnchor(child));
}

static int64_t floor_div(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The indexes 0..count-1 of the cells along one axis that may show on a page
// of `limit` pixels: cell i starts at start + step * i and its lines reach at
// most |step| + 1 pixels from there. Empty when lo > hi.
static void cells_on_page(int64_t start, int64_t step, int64_t count, int64_t limit, int64_t& lo, int64_t& hi) {
  lo = 0;
  hi = count - 1;
  if (step == 0) {
    hi = std::min<int64_t>(hi, 0);  // every cell's lines fall on the first's
    return;
  }
  int64_t reach = (step < 0 ? -step : step) + 1;
  int64_t a = -reach - start, b = limit + reach - start;  // step * i must lie in a..b
  if (step < 0) std::swap(a, b);
  lo = std::max(lo, -floor_div(-a, step));
  hi = std::min(hi, floor_div(b, step));
}

void DrawGridSlice(Slice* sl, int page) {
  const GridSliceData* d = static_cast<const GridSliceData*>(sl->SliceData);
  if (!d || !d->Show) return;
  int colour = uicolor(UI_TEXT);
  draw_rect_outline(sl->ScreenX, sl->ScreenY, sl->Width, sl->Height, colour, 1, page);
  Frame* target = page_frame(page, "DrawGridSlice");
  if (!target) return;
  Cells cell = grid_cells(sl, *d);
  // Only the cells that reach the page: a grid of millions of rows or columns
  // from a file would otherwise take forever to draw lines nobody sees.
  int64_t c_lo, c_hi, r_lo, r_hi;
  cells_on_page(sl->ScreenX, cell.w, d->Cols, target->w, c_lo, c_hi);
  cells_on_page(sl->ScreenY, cell.h, d->Rows, target->h, r_lo, r_hi);
  int w = to_int32(cell.w), h = to_int32(cell.h);
  for (int64_t r = r_lo; r <= r_hi; ++r) {
    for (int64_t c = c_lo; c <= c_hi; ++c) {
      int x = to_int32(sl->ScreenX + cell.w * c), y = to_int32(sl->ScreenY + cell.h * r);
      rectangle_page(x, y, w, 1, colour, page);
      rectangle_page(x, y, 1, h, colour, page);
    }
  }
}

void DisposeGridSlice(Slice* sl) {
  if (!sl || !sl->SliceData) return;
  delete static_cast<GridSliceData*>(sl->SliceData);
  sl->SliceData = nullptr;
}

void GridChildDraw(Slice* sl, int page) {
  if (!sl) return;
  if (sl->SliceType != SL_GRID) {
    debug("GridChildDraw illegal slice type");
    return;
  }
  const GridSliceData* d = static_cast<const GridSliceData*>(sl->SliceData);
  if (!d) return;
  if (!sl->Clip) {
    DefaultChildDraw(sl, page);
    return;
  }
  // Cells row by row as stored: children past Rows x Cols are not drawn.
  Cells cell = grid_cells(sl, *d);
  int64_t k = 0;
  for (Slice* c = sl->FirstChild; c && d->Cols > 0; c = c->NextSibling, ++k) {
    int64_t col = k % d->Cols, row = k / d->Cols;
    if (row >= d->Rows) break;
    int64_t x = sl->ScreenX + cell.w * col + sl->PaddingLeft + SliceDrawOffset.x;
    int64_t y = sl->ScreenY + cell.h * row + sl->PaddingTop + SliceDrawOffset.y;
    SliceClipView v = slice_clip_view_begin(page, to_int32(x), to_int32(y),
                                            to_int32(cell.w - sl->PaddingLeft - sl->PaddingRight),
                                            to_int32(cell.h - sl->PaddingTop - sl->PaddingBottom), "GridChildDraw");
    if (v.page < 0) continue;
    DrawSlice(c, v.page);
    slice_clip_view_end(v);
  }
}

void DrawMenuSlice(Slice* sl, int) {
  MenuSliceData* d = static_cast<MenuSliceData*>(sl->SliceData);
  if (d) d->Tog ^= 1;
}

void DisposeMenuSlice(Slice* sl) {
  if (!sl || !sl->SliceData) return;
  delete static_cast<MenuSliceData*>(sl->SliceData);
  sl->SliceData = nullptr;
}

void DrawMenuItemSlice(Slice* sl, int page) {
  const MenuItemSliceData* d = static_cast<const MenuItemSliceData*>(sl->SliceData);
  if (!d) return;
  // The colours come from the parent menu; an item elsewhere (loaded from a
  // file, or moved) is drawn as an unselected one.
  Slice* parent = sl->Parent;
  const MenuSliceData* menu =
      parent && parent->SliceType == SL_MENU ? static_cast<const MenuSliceData*>(parent->SliceData) : nullptr;
  int colour = d->Disabled ? UI_DISABLED : UI_TEXT;
  if (menu && d->Ordinal == menu->Selected) colour = UI_SELECTED + menu->Tog;
  text_draw_edged(d->Caption, sl->ScreenX, sl->ScreenY, uicolor(colour), page);
}

void DisposeMenuItemSlice(Slice* sl) {
  if (!sl || !sl->SliceData) return;
  delete static_cast<MenuItemSliceData*>(sl->SliceData);
  sl->SliceData = nullptr;
}
