// Slice records: names, the default methods, creation and deletion.
#include "slices/slice.h"

#include <new>

#include "data/debug_log.h"
#include "slices/grid_menu_slices.h"
#include "slices/slice_layout.h"
#include "slices/slice_types.h"

// Creates slices with a complete set of default methods, deletes whole subtrees without recursion
// and names slices for log lines. NewSliceByType builds the plain types on NewSlice and leaves the
// content types to their own constructors. DeleteSlice passes each slice through
// delete_slice_begin, so that the handle table and the type's Dispose act while the slice is still
// linked, and frees it once its children are gone. The two hooks are shared by the whole program
// and stay null until they are set.
std::string SliceTypeNameByCode(int code) {
  // The type code is the index, so the order must follow SliceTypeCode: 7 gives "MenuItem". Saved
  // trees store these names and SliceTypeByName searches them, so a renamed entry no longer
  // matches older files.
  static const char* const names[] = {"Root", "Special", "Container", "Rectangle", "Sprite",
                                      "Text", "Menu",    "MenuItem",  "Map",       "Grid"};
  if (code < 0 || code > SL_GRID) return "Unknown";
  return names[code];
}

std::string SliceTypeName(const Slice* sl) {
  if (!sl) {
    debug("SliceTypeName null ptr");
    return "<null ptr>";
  }
  return SliceTypeNameByCode(sl->SliceType);
}

std::string SliceLookupCodename(const Slice* sl) {
  if (!sl) return "[null]";
  int code = sl->Lookup;
  switch (code) {
    case 0: return "";
    case SL_TEXTBOX_TEXT: return "textbox_text";
    case SL_TEXTBOX_PORTRAIT: return "textbox_portrait";
    case SL_TEXTBOX_CHOICE0: return "textbox_choice0";
    case SL_TEXTBOX_CHOICE1: return "textbox_choice1";
    case SL_SCRIPT_LAYER: return "script_layer";
    case SL_TEXTBOX_LAYER: return "textbox_layer";
    case SL_STRING_LAYER: return "string_layer";
    case SL_MAPROOT: return "maproot";
    default: break;
  }
  // Layer codes run downwards from SL_MAP_LAYER0: -101003 gives "map_layer3", while -101008 is
  // past layer 7 and is printed as a plain number.
  if (code <= SL_MAP_LAYER0 && code >= SL_MAP_LAYER0 - 7) return "map_layer" + std::to_string(SL_MAP_LAYER0 - code);
  return std::to_string(code);
}

std::string slice_address_text(const Slice* sl) { return std::to_string(reinterpret_cast<uintptr_t>(sl)); }

void DefaultDraw(Slice*, int) {}
void DefaultDispose(Slice*) {}
void DefaultUpdate(Slice*) {}
void DefaultSave(Slice*, Node*) {}
void DefaultLoad(Slice*, Node*) {}

Slice* NewSlice(Slice* parent) {
  Slice* sl = new (std::nothrow) Slice;
  if (!sl) {
    debug("NewSlice: out of memory");
    return nullptr;
  }
  sl->Draw = DefaultDraw;
  sl->Dispose = DefaultDispose;
  sl->Update = DefaultUpdate;
  sl->Save = DefaultSave;
  sl->Load = DefaultLoad;
  sl->ChildRefresh = DefaultChildRefresh;
  sl->ChildDraw = DefaultChildDraw;
  if (parent) SetSliceParent(sl, parent);
  SliceDebugRemember(sl);
  return sl;
}

Slice* NewSliceByType(int type, Slice* parent, int lookup) {
  Slice* sl = nullptr;
  switch (type) {
    case SL_ROOT:
      sl = NewSlice(parent);
      if (sl) {
        sl->SliceType = SL_ROOT;
        // With a non-zero AttachMode the slice is placed against the screen slice even when it has
        // a parent.
        sl->AttachMode = 1;
        sl->Width = SLICE_SCREEN_W;
        sl->Height = SLICE_SCREEN_H;
      }
      break;
    case SL_SPECIAL:
    case SL_CONTAINER:
      sl = NewSlice(parent);
      if (sl) sl->SliceType = type;
      break;
    case SL_RECTANGLE: sl = NewRectangleSlice(parent, RectangleSliceData{}); break;
    case SL_SPRITE: sl = NewSpriteSlice(parent, SpriteSliceData{}); break;
    case SL_TEXT: sl = NewTextSlice(parent, TextSliceData{}); break;
    case SL_MENU: sl = NewMenuSlice(parent, nullptr); break;
    case SL_MENUITEM: sl = NewMenuItemSlice(parent, nullptr); break;
    case SL_MAP: sl = NewMapSlice(parent, MapSliceData{}); break;
    case SL_GRID: sl = NewGridSlice(parent, nullptr); break;
    default:
      debug("NewSliceByType: Warning! type " + std::to_string(type) + " is invalid");
      // SliceType is left at the record's initial SL_SPECIAL, so callers still get a usable slice.
      sl = NewSlice(parent);
      break;
  }
  if (sl) sl->Lookup = lookup;
  return sl;
}

static SliceErrorHook error_hook = nullptr;
static SliceTableReleaseHook table_release_hook = nullptr;

void set_slice_error_hook(SliceErrorHook hook) { error_hook = hook; }
void set_slice_table_release_hook(SliceTableReleaseHook hook) { table_release_hook = hook; }

void slice_script_error(const std::string& text, int level) {
  // The hook takes a reference it may change, so it gets a copy and the caller's text stays as it
  // was.
  std::string msg = text;
  if (error_hook)
    error_hook(msg, level);
  else
    debug(msg);
}

// The handle-table entry of a slice about to be deleted goes with it.
static void forget_table_slot(Slice* sl) {
  if (sl->TableSlot > 0 && table_release_hook) table_release_hook(sl);
}

// Steps 1-4 of deleting one slice: log, table check, dispose, unlink (its own
// Parent link stays, so the walk can climb back).
static void delete_slice_begin(Slice* sl, int log_depth) {
  if (log_depth > 0) debug(std::string(log_depth - 1, ' ') + SliceTypeName(sl) + " " + SliceLookupCodename(sl));
  forget_table_slot(sl);
  // SliceData is a void pointer that deleting the Slice does not free, so releasing it is left to
  // Dispose, which has to run before the record goes.
  if (sl->Dispose) sl->Dispose(sl);
  SliceDebugForget(sl);
  Slice* parent = sl->Parent;
  if (parent || sl->PrevSibling || sl->NextSibling) OrphanSlice(sl);
  sl->Parent = parent;
}

void DeleteSlice(Slice*& sl, int log_depth) {
  if (!sl) return;
  if (log_depth == -1) log_depth = 1;
  Slice* top = sl;
  delete_slice_begin(top, log_depth);
  // Children are deleted first to last, each whole before the next; the walk
  // keeps no stack: an unlinked child still knows its parent.
  Slice* cur = top;
  // For a top slice with children A and B, where A has a child C, the order of freeing is C, A, B,
  // top. Each begun child is unlinked, so FirstChild of its parent is then the next one to delete.
  // Depth 0 means no logging and stays 0 all the way down.
  int depth = log_depth;
  while (true) {
    if (cur->FirstChild) {
      Slice* child = cur->FirstChild;
      int child_depth = depth > 0 ? depth + 1 : 0;
      delete_slice_begin(child, child_depth);
      cur = child;
      depth = child_depth;
      continue;
    }
    // The top slice's Parent link was put back too and leads outside the subtree, so the walk must
    // stop here before it climbs.
    if (cur == top) break;
    Slice* up = cur->Parent;
    delete cur;
    cur = up;
    depth = depth > 0 ? depth - 1 : 0;
  }
  delete top;
  sl = nullptr;
}

void SliceDebugRemember(Slice*) {}
void SliceDebugForget(Slice*) {}
void SliceDebugReport(int) {}

int SliceDebugCheck(Slice*) {
  debug("SliceDebugCheck not enabled");
  return 0;
}

void SliceDebugDump(Slice* sl, int depth) {
  // Pre-order over sl, its following siblings and all their subtrees.
  Slice* top_parent = sl ? sl->Parent : nullptr;
  Slice* cur = sl;
  while (cur) {
    debug(std::string(depth > 0 ? depth : 0, ' ') + SliceTypeName(cur) + " " + SliceLookupCodename(cur));
    if (cur->FirstChild) {
      cur = cur->FirstChild;
      ++depth;
      continue;
    }
    // Climbs until a slice with a next sibling turns up. Reaching top_parent ends the dump, so the
    // parent's own siblings are not logged; for a slice without parent, top_parent is null and the
    // climb ends in the same way.
    while (cur && !cur->NextSibling) {
      cur = cur->Parent;
      --depth;
      if (cur == top_parent) cur = nullptr;
    }
    if (cur) cur = cur->NextSibling;
  }
}
