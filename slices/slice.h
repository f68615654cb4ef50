// The slice tree: rectangular nodes through which the map layers, the text box
// and script-made objects are laid out and drawn. This header holds the Slice
// record with its seven method slots, the type and lookup codes, creating,
// deleting and re-parenting slices, sibling order, lookups and the game's
// fixed slices. Placement and drawing: slices/slice_layout.h; content types:
// slices/slice_types.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Slice;
struct Node;  // a tree-document node (saving and loading trees)

using SliceDrawFn = void (*)(Slice* sl, int page);
using SliceDisposeFn = void (*)(Slice* sl);
using SliceUpdateFn = void (*)(Slice* sl);
using SliceSaveFn = void (*)(Slice* sl, Node* node);
using SliceLoadFn = void (*)(Slice* sl, Node* node);
using SliceChildRefreshFn = void (*)(Slice* parent, Slice* child);
using SliceChildDrawFn = void (*)(Slice* sl, int page);

enum SliceTypeCode {
  SL_ROOT = 0,
  SL_SPECIAL = 1,
  SL_CONTAINER = 2,
  SL_RECTANGLE = 3,
  SL_SPRITE = 4,
  SL_TEXT = 5,
  SL_MENU = 6,
  SL_MENUITEM = 7,
  SL_MAP = 8,
  SL_GRID = 9,
};

enum SliceLookupCode {
  SL_TEXTBOX_TEXT = -100001,
  SL_TEXTBOX_PORTRAIT = -100002,
  SL_TEXTBOX_CHOICE0 = -100003,
  SL_TEXTBOX_CHOICE1 = -100004,
  SL_SCRIPT_LAYER = -100005,
  SL_TEXTBOX_LAYER = -100006,
  SL_STRING_LAYER = -100007,
  SL_MAPROOT = -100008,
  SL_MAP_LAYER0 = -101000,  // map layer n is SL_MAP_LAYER0 - n, n = 0..7
};

constexpr int SLICE_SCREEN_W = 320;
constexpr int SLICE_SCREEN_H = 200;
// Trees deeper than this are not drawn or refreshed below it (reported once per
// walk), so a script- or file-built chain cannot overflow the stack.
constexpr int SLICE_MAX_DEPTH = 256;

struct Slice {
  Slice* Parent = nullptr;
  Slice* FirstChild = nullptr;
  Slice* NextSibling = nullptr;
  Slice* PrevSibling = nullptr;
  int32_t NumChildren = 0;
  int32_t X = 0, Y = 0;
  int32_t ScreenX = 0, ScreenY = 0;
  int32_t Width = 0, Height = 0;
  int32_t Visible = -1;
  int32_t Clip = 0;
  int32_t TableSlot = 0;
  int32_t Lookup = 0;
  int32_t Sorter = 0;
  int32_t Extra[3] = {0, 0, 0};
  int32_t AlignHoriz = 0, AlignVert = 0;
  int32_t AnchorHoriz = 0, AnchorVert = 0;
  int32_t PaddingTop = 0, PaddingLeft = 0, PaddingRight = 0, PaddingBottom = 0;
  int32_t Fill = 0;
  int32_t AttachMode = 0;
  Slice* Attached = nullptr;
  SliceDrawFn Draw = nullptr;
  SliceDisposeFn Dispose = nullptr;
  SliceUpdateFn Update = nullptr;
  SliceSaveFn Save = nullptr;
  SliceLoadFn Load = nullptr;
  SliceChildRefreshFn ChildRefresh = nullptr;
  SliceChildDrawFn ChildDraw = nullptr;
  void* SliceData = nullptr;  // owned; the type's data record
  int32_t SliceType = SL_SPECIAL;
};

// The game's fixed slices; all null outside a game.
struct GameSliceRefs {
  Slice* Root = nullptr;
  Slice* MapRoot = nullptr;
  Slice* MapLayer[8] = {};
  Slice* ScriptLayer = nullptr;
  Slice* TextboxLayer = nullptr;
  Slice* StringLayer = nullptr;
};
extern GameSliceRefs GameSlices;

// The name of a type code; "Unknown" for other codes.
std::string SliceTypeNameByCode(int code);
// The type name of a slice; "<null ptr>" (logged) for none.
std::string SliceTypeName(const Slice* sl);
// The name of a slice's lookup code: "" for 0, the number for unnamed codes, "[null]" for none.
std::string SliceLookupCodename(const Slice* sl);
// The slice's identity in messages: its address as an unsigned decimal number.
std::string slice_address_text(const Slice* sl);

// The default methods, which a type's constructor replaces in part.
void DefaultDraw(Slice* sl, int page);
void DefaultDispose(Slice* sl);
void DefaultUpdate(Slice* sl);
void DefaultSave(Slice* sl, Node* node);
void DefaultLoad(Slice* sl, Node* node);

// A new Special slice, appended to parent when there is one; null (logged) when out of memory.
Slice* NewSlice(Slice* parent);
// A new slice of type 0..9 with its default data; another type is logged and gives a Special slice.
Slice* NewSliceByType(int type, Slice* parent, int lookup);
// Deletes the slice with its subtree (iteratively) and clears the reference; nothing for null.
void DeleteSlice(Slice*& sl, int log_depth = 0);

// Unlinks the slice from its parent and siblings; a null slice is logged.
void OrphanSlice(Slice* sl);
// Makes sl the last child of parent (null: orphans it); a cycle is a level-5 script error.
void SetSliceParent(Slice* sl, Slice* parent);
// The same for a caller that appends many children and knows the last one
// (null when none): constant time when sl is an orphan and last is parent's
// last child, else SetSliceParent.
void AppendChildSlice(Slice* sl, Slice* parent, Slice* last);
// Moves newsl just before sl in sl's parent; refused (reported) when sl has no parent or for a cycle.
void InsertSliceBefore(Slice* sl, Slice* newsl);
// Exchanges two siblings; slices with different parents are reported.
void SwapSiblingSlices(Slice* a, Slice* b);
// Copies the children into list (sized by the caller) and clears their sibling links.
void UnlinkChildren(Slice* parent, std::vector<Slice*>& list);
// Relinks the children in list order.
void RelinkChildren(Slice* parent, const std::vector<Slice*>& list);
// Stable sorts of the children by Y, and by Sorter (reset: Sorter then 0).
void YSortChildSlices(Slice* parent);
void CustomSortChildSlices(Slice* parent, int reset);

// The first slice with the lookup code in pre-order from the game's Root; null for 0 or none.
Slice* LookupSlice(int code);
// The same from start (start included).
Slice* LookupSliceFrom(int code, Slice* start);
// The last child, null when none.
Slice* LastChildSlice(const Slice* sl);
// -1 when parenting sl to parent makes no cycle (a null parent too); 0 otherwise and for a null sl.
int SliceLineageOK(const Slice* sl, const Slice* parent);
// The 0-based place of sl among its siblings; 0 without parent.
int SliceIndexAmongSiblings(const Slice* sl);

// Before each game: builds the game's tree into GameSlices.
void SetupGameSlices();
// When a game ends or is reset: deletes the tree (logged when log is non-zero) and clears GameSlices.
void DestroyGameSlices(int log);
// At program start: resets the screen slice (320 x 200 at 0, 0).
void SetupSliceModule();
// The screen slice that orphans and AttachMode 1 slices are placed against.
Slice* slice_screen();

// Start-up (script): where slice errors go, so that a script that caused one
// is told (the message may gain the command's name); nullptr: the debug log.
using SliceErrorHook = void (*)(std::string& message, int level);
void set_slice_error_hook(SliceErrorHook hook);
// Reports a slice error at the level through the error hook, else to the debug log.
void slice_script_error(const std::string& text, int level);
// Start-up (script): called for each slice being deleted that holds a slot of
// the scripts' handle table (TableSlot > 0), so the table forgets it; nullptr: nothing.
using SliceTableReleaseHook = void (*)(Slice* sl);
void set_slice_table_release_hook(SliceTableReleaseHook hook);

// Debug hooks; they keep no records in this system.
void SliceDebugRemember(Slice* sl);
void SliceDebugForget(Slice* sl);
void SliceDebugReport(int flag);
// Logs "SliceDebugCheck not enabled" and gives 0.
int SliceDebugCheck(Slice* sl);
// Logs sl and its following siblings with their subtrees, one line each.
void SliceDebugDump(Slice* sl, int depth);
