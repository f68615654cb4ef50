// The Save and Load methods of the slice types: each type's own properties,
// one table per type that gives both the saved order and the loading defaults.
#include <algorithm>

#include "data/debug_log.h"
#include "slices/grid_menu_slices.h"
#include "slices/slice.h"
#include "slices/slice_save.h"
#include "slices/slice_types.h"

// The type's data record when both the slice and the node are given; else
// "<routine> null ptr" is logged and none.
template <typename Data>
static Data* method_data(Slice* sl, Node* node, const char* routine) {
  if (!sl || !node) {
    debug(std::string(routine) + " null ptr");
    return nullptr;
  }
  // The cast is unchecked, so Data must be the record of the slice's real type. A slice without
  // data gives null unlogged, and the methods then do nothing.
  return static_cast<Data*>(sl->SliceData);
}

// Each row gives the node name, the field, the default, and whether saving and loading turn the
// value into -1 or 0. The names are the stored format: a renamed one is no longer found in
// existing trees and its field takes the default.
static const IntProp<RectangleSliceData> rectangle_props[] = {
    {"style", &RectangleSliceData::Style, -1, false, false},
    {"fg", &RectangleSliceData::FgCol, 0, false, false},
    {"bg", &RectangleSliceData::BgCol, 0, false, false},
    {"trans", &RectangleSliceData::Translucent, 0, false, false},
    {"border", &RectangleSliceData::Border, -1, false, false},
};

// Fields outside the table, such as StyleLoaded, are not written.
void SaveRectangleSlice(Slice* sl, Node* node) {
  if (auto* d = method_data<RectangleSliceData>(sl, node, "SaveRectangleSlice")) SaveProps(node, *d, rectangle_props);
}

// A missing property overwrites its field with the table's default instead of keeping the current
// value: without "style" the record gets -1, no style.
void LoadRectangleSlice(Slice* sl, Node* node) {
  if (auto* d = method_data<RectangleSliceData>(sl, node, "LoadRectangleSlice")) LoadProps(node, *d, rectangle_props);
}

// After the text itself ("s").
static const IntProp<TextSliceData> text_props[] = {
    {"col", &TextSliceData::Col, 0, false, false},
    {"outline", &TextSliceData::Outline, 0, false, true},
    {"wrap", &TextSliceData::Wrap, 0, false, true},
    {"bgcol", &TextSliceData::BgCol, 0, false, false},
};

// The text is written on its own because the table holds integer fields only. The insertion and
// line-window fields are in neither, so they are not saved.
void SaveTextSlice(Slice* sl, Node* node) {
  const TextSliceData* d = method_data<TextSliceData>(sl, node, "SaveTextSlice");
  if (!d) return;
  SaveProp(node, "s", d->Text);
  SaveProps(node, *d, text_props);
}

void LoadTextSlice(Slice* sl, Node* node) {
  TextSliceData* d = method_data<TextSliceData>(sl, node, "LoadTextSlice");
  if (!d) return;
  // A node without "s" empties the text rather than keeping the old one.
  d->Text = LoadPropStr(node, "s", "");
  // "outline" and "wrap" are saved raw but read as booleans, so a stored 1 comes back as -1.
  LoadProps(node, *d, text_props);
}

// A missing "pal" means -1, the set's default palette, while 0 is a palette number of its own.
static const IntProp<SpriteSliceData> sprite_props[] = {
    {"sprtype", &SpriteSliceData::SpriteType, 0, false, false},
    {"rec", &SpriteSliceData::Record, 0, false, false},
    {"pal", &SpriteSliceData::Pal, -1, false, false},
    {"frame", &SpriteSliceData::FrameNum, 0, false, false},
    {"fliph", &SpriteSliceData::FlipHoriz, 0, false, false},
    {"flipv", &SpriteSliceData::FlipVert, 0, false, false},
};

void SaveSpriteSlice(Slice* sl, Node* node) {
  if (auto* d = method_data<SpriteSliceData>(sl, node, "SaveSpriteSlice")) SaveProps(node, *d, sprite_props);
}

// Only the numbers are read, not the images. A slice fresh from NewSpriteSlice has Loaded 0, so
// its first draw fetches the images for the record read here.
void LoadSpriteSlice(Slice* sl, Node* node) {
  if (auto* d = method_data<SpriteSliceData>(sl, node, "LoadSpriteSlice")) LoadProps(node, *d, sprite_props);
}

// Map slices keep no properties of their own: their tiles belong to the map.
void SaveMapSlice(Slice* sl, Node* node) { method_data<MapSliceData>(sl, node, "SaveMapSlice"); }
// The returned record is ignored; the call is made for its logging of a null slice or node.
void LoadMapSlice(Slice* sl, Node* node) { method_data<MapSliceData>(sl, node, "LoadMapSlice"); }

// The defaults describe a grid of one cell, so a node without these properties still gives a
// usable size.
static const IntProp<GridSliceData> grid_props[] = {
    {"cols", &GridSliceData::Cols, 1, false, false},
    {"rows", &GridSliceData::Rows, 1, false, false},
    {"show", &GridSliceData::Show, 0, false, true},
};

void SaveGridSlice(Slice* sl, Node* node) {
  if (auto* d = method_data<GridSliceData>(sl, node, "SaveGridSlice")) SaveProps(node, *d, grid_props);
}

void LoadGridSlice(Slice* sl, Node* node) {
  GridSliceData* d = method_data<GridSliceData>(sl, node, "LoadGridSlice");
  if (!d) return;
  LoadProps(node, *d, grid_props);
  // The defaults cover only missing nodes; a stored 0 or negative count gets through LoadProps and
  // is raised to 1 here, so "cols" of -3 loads as 1.
  d->Cols = std::max(1, d->Cols);
  d->Rows = std::max(1, d->Rows);
}

// Menus and their items are not kept in saved trees.
static void not_kept(Slice* sl, Node* node, const char* routine, bool log_null) {
  // log_null decides whether a null slice or node is reported; the routine returns early either
  // way.
  if (!sl || !node) {
    if (log_null) debug(std::string(routine) + " null ptr");
    return;
  }
  debug(std::string(routine) + " not implemented");
}

// These four fill the same method slots as the other types but touch neither node nor slice, so a
// menu's own data is neither written nor restored.
void SaveMenuSlice(Slice* sl, Node* node) { not_kept(sl, node, "SaveMenuSlice", true); }
void LoadMenuSlice(Slice* sl, Node* node) { not_kept(sl, node, "LoadMenuSlice", true); }
void SaveMenuItemSlice(Slice* sl, Node* node) { not_kept(sl, node, "SaveMenuItemSlice", false); }
void LoadMenuItemSlice(Slice* sl, Node* node) { not_kept(sl, node, "LoadMenuItemSlice", true); }
