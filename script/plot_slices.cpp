/*
 * Gives slices whole-number handles that scripts can hold, through a table indexed by handle,
 * while each slice keeps its own handle in TableSlot. The two have to agree: creating a handle
 * sets both, and releasing one compares them before the entry is emptied. Handles start at 1, with
 * 0 for none, and released numbers are used again. A parallel table marks the slices made by
 * script commands, which tells them from the game's own. The check functions report a bad handle
 * and return false, so that callers can stop before using the slice.
 */
#include "script/plot_slices.h"

#include <cstdint>
#include <functional>
#include <queue>
#include <string>

#include "data/debug_log.h"
#include "data/general_data.h"
#include "data/sprite_kinds.h"
#include "script/script_args.h"
#include "script/script_commands.h"
#include "script/script_services.h"
#include "slices/slice.h"
#include "slices/slice_types.h"

std::vector<Slice*> plotslices(65, nullptr);

namespace {

constexpr int FIRST_SIZE = 65;  // entries 0..64
constexpr int GROWTH = 32;

// Parallel to plotslices: 1 where a script command made the slice.
std::vector<uint8_t> made_by_script(FIRST_SIZE, 0);
// Emptied handles below next_fresh, lowest first, so that the lowest empty
// entry is found without walking the table.
std::priority_queue<int, std::vector<int>, std::greater<int>> freed;
int next_fresh = 1;  // no entry from here up has been used since the reset
int handles_in_use = 0;
int last_made = 0;  // the handle of the slice script commands made last

std::string command_text() {
  const int id = running_command();
  return id >= 0 ? command_name(id) : std::string("slice");
}

std::string address_of(const Slice* sl) {
  return std::to_string(static_cast<uintptr_t>(reinterpret_cast<uintptr_t>(sl)));
}

// Entry 0 exists but is refused, as 0 stands for no handle.
bool in_table(int handle) { return handle >= 1 && handle < static_cast<int>(plotslices.size()); }

// The lowest empty entry; entries a caller filled or emptied behind the
// table's back are skipped or missed, never handed out twice.
int lowest_empty() {
  // A number taken from the queue is only a hint: it is tested against the table and dropped for
  // good if the entry has been filled meanwhile.
  while (!freed.empty()) {
    const int n = freed.top();
    freed.pop();
    if (n < next_fresh && in_table(n) && !plotslices[n]) return n;
  }
  while (next_fresh < static_cast<int>(plotslices.size()) && plotslices[next_fresh]) ++next_fresh;
  if (next_fresh >= static_cast<int>(plotslices.size())) {
    // Both tables grow together, from 65 to 97 entries the first time, because they share their
    // index. Growing may move the storage, so no reference into either may be kept across this
    // call.
    plotslices.resize(plotslices.size() + GROWTH, nullptr);
    made_by_script.resize(plotslices.size(), 0);
  }
  return next_fresh++;
}

// Tests the count as it would be with one more slice. It comes before any change to the table, so
// a refusal leaves nothing to undo.
bool room_for_handle() {
  return check_script_arg(handles_in_use + 1, 1, PLOTSLICE_LIMIT, "number of slices", "", true) != 0;
}

// The entry must point back to this very slice; a TableSlot of 0 or one left stale does not count
// as owned.
bool owned_by_scripts(const Slice* sl) {
  const int n = sl->TableSlot;
  return in_table(n) && plotslices[n] == sl && made_by_script[n];
}

}  // namespace

// Empties the table without deleting any slice. Handles that scripts still hold from before may
// later name other slices, since numbering starts again at 1.
void init_plotslices() {
  // Slices that outlive the table forget their handles, so deleting them later is no mismatch.
  for (Slice* sl : plotslices)
    if (sl) sl->TableSlot = 0;
  plotslices.assign(FIRST_SIZE, nullptr);
  made_by_script.assign(FIRST_SIZE, 0);
  freed = {};
  next_fresh = 1;
  handles_in_use = 0;
  last_made = 0;
}

// Empties the table entry but leaves the slice's TableSlot as it is, so releasing the same slice
// twice ends in the mismatch report. A slice without a handle is passed over quietly.
void release_plot_slice(Slice* sl) {
  if (sl->TableSlot <= 0) return;
  int n = sl->TableSlot;
  // Tested first because the next branch indexes the table with n.
  if (n > static_cast<int>(plotslices.size()) - 1) {
    std::string msg = "DeleteSlice: TableSlot for " + slice_address_text(sl) + " is invalid: " + std::to_string(n);
    report_script_error(msg, 7);
  } else if (plotslices[n] == sl) {
    plotslices[n] = nullptr;
    made_by_script[n] = 0;
    freed.push(n);
    // Entries can be filled directly without being counted, so the count is kept from going below
    // 0.
    if (handles_in_use > 0) --handles_in_use;
  } else {
    std::string msg = "DeleteSlice: TableSlot mismatch! Slice " + slice_address_text(sl) + " slot is " +
                      std::to_string(n) + " which has " +
                      std::to_string(static_cast<intptr_t>(reinterpret_cast<uintptr_t>(plotslices[n])));
    report_script_error(msg, 7);
  }
}

int create_plotslice_handle(Slice* sl) {
  if (!sl) {
    Scripterr("create_plotslice_handle null ptr", 7);
    return 0;
  }
  // A slice may have one handle at most, so a second request is an error that names what the table
  // holds there. Callers that accept an existing handle use find_or_create_plotslice_handle.
  if (sl->TableSlot != 0) {
    const Slice* held = in_table(sl->TableSlot) ? plotslices[sl->TableSlot] : nullptr;
    Scripterr("Error: " + SliceTypeName(sl) + " " + address_of(sl) + " references plotslices(" +
                  std::to_string(sl->TableSlot) + ") which has " + address_of(held),
              7);
    return 0;
  }
  if (!room_for_handle()) return 0;
  const int n = lowest_empty();
  plotslices[n] = sl;
  // A new handle counts as the game's own; new_script_slice_handle sets the mark afterwards for
  // slices it makes.
  made_by_script[n] = 0;
  sl->TableSlot = n;
  ++handles_in_use;
  return n;
}

// Gives back the slice's present handle if it has one, and unlike create_plotslice_handle answers
// null with 0 and no error.
int find_or_create_plotslice_handle(Slice* sl) {
  if (!sl) return 0;
  if (sl->TableSlot != 0) return sl->TableSlot;
  return create_plotslice_handle(sl);
}

Slice* plotslice_at(int handle) { return in_table(handle) ? plotslices[handle] : nullptr; }

bool check_plotslice_handle(int handle, int level) {
  if (!in_table(handle)) {
    Scripterr(command_text() + ": invalid slice handle " + std::to_string(handle), level);
    return false;
  }
  if (!plotslices[handle]) {
    Scripterr(command_text() + ": slice handle " + std::to_string(handle) + " has already been deleted", level);
    return false;
  }
  return true;
}

Slice* checked_plotslice(int handle, int level) {
  return check_plotslice_handle(handle, level) ? plotslices[handle] : nullptr;
}

// The message takes the handle from the first command argument, so it is right only while a
// command with its handle there is running.
bool valid_spriteslice_dat(Slice* sl) {
  if (!sl) {
    Scripterr("null slice ptr in valid_spriteslice_dat", 7);
    return false;
  }
  if (sl->SliceData) return true;
  Scripterr(SliceTypeName(sl) + " handle " + std::to_string(command_args[0]) + " has null dat pointer", 7);
  return false;
}

bool check_sprite_slice_handle(int handle) {
  if (!check_plotslice_handle(handle, 5)) return false;
  Slice* sl = plotslices[handle];
  // The type is settled before valid_spriteslice_dat looks at the data, so a slice of another kind
  // gets the message about its type.
  if (sl->SliceType != SL_SPRITE) {
    Scripterr(command_text() + ": slice handle " + std::to_string(handle) + " is not a sprite", 5);
    return false;
  }
  return valid_spriteslice_dat(sl);
}

bool check_rect_slice_handle(int handle) {
  if (!check_plotslice_handle(handle, 5)) return false;
  if (plotslices[handle]->SliceType == SL_RECTANGLE) return true;
  Scripterr(command_text() + ": slice handle " + std::to_string(handle) + " is not a rect", 5);
  return false;
}

bool check_text_slice_handle(int handle) {
  if (!check_plotslice_handle(handle, 5)) return false;
  Slice* sl = plotslices[handle];
  if (sl->SliceType == SL_TEXT && sl->SliceData) return true;
  if (sl->SliceType == SL_TEXT)
    Scripterr(command_text() + ": text slice handle " + std::to_string(handle) + " has null data", 7);
  else
    Scripterr(command_text() + ": slice handle " + std::to_string(handle) + " is not text", 5);
  return false;
}

// Containers and rectangles can be resized unless they fill their parent, which fill_allowed
// waives. Text can be resized only with wrap on, whatever its Fill says.
bool check_resizeable_slice_handle(int handle, bool fill_allowed) {
  if (!check_plotslice_handle(handle, 5)) return false;
  Slice* sl = plotslices[handle];
  const std::string h = std::to_string(handle);
  switch (sl->SliceType) {
    case SL_CONTAINER:
    case SL_RECTANGLE:
      if (fill_allowed || !sl->Fill) return true;
      Scripterr(command_text() + ": slice handle " + h + " cannot be resized while filling parent", 5);
      return false;
    case SL_TEXT: {
      const TextSliceData* d = static_cast<const TextSliceData*>(sl->SliceData);
      if (!d) {
        Scripterr("sanity check fail, text slice " + h + " has null data", 7);
        return false;
      }
      if (d->Wrap) return true;
      Scripterr(command_text() + ": text slice handle " + h + " cannot be resized unless wrap is enabled", 5);
      return false;
    }
    default:
      Scripterr(command_text() + ": slice handle " + h + " is not resizeable", 5);
      return false;
  }
}

// True only if the slice and everything below it were made by script commands; a single slice of
// the game's own in the subtree is enough to refuse.
bool check_script_owned_slice(int handle) {
  Slice* top = plotslice_at(handle);
  bool ok = top != nullptr;
  // Every slice of the subtree, without recursion: trees may be deep.
  for (Slice* sl = top; ok && sl;) {
    ok = owned_by_scripts(sl);
    // Goes to the first child if there is one, otherwise climbs until a next sibling is found, and
    // never past top. With children A and B, and A1 under A, the order is top, A, A1, B.
    if (sl->FirstChild) {
      sl = sl->FirstChild;
      continue;
    }
    while (sl != top && !sl->NextSibling) sl = sl->Parent;
    sl = sl == top ? nullptr : sl->NextSibling;
  }
  // No number lies in the range 1 to 0, so this call is made only for the error it reports.
  if (!ok) check_script_arg(handle, 1, 0, "game's own slice", "", true);
  return ok;
}

int new_script_slice_handle(int type) {
  if (!GameSlices.ScriptLayer) {
    debug("new_script_slice_handle: no script layer");
    return 0;
  }
  // Tested before the slice is made, so that a full table does not leave a slice without a handle
  // in the script layer.
  if (!room_for_handle()) return 0;
  Slice* sl = NewSliceByType(type, nullptr, 0);
  if (!sl) return 0;
  // Appended after the slice made last when it still ends the layer's
  // children, so making many slices does not walk them all each time.
  AppendChildSlice(sl, GameSlices.ScriptLayer, plotslice_at(last_made));
  const int handle = create_plotslice_handle(sl);
  // Has to follow create_plotslice_handle, which clears the mark.
  if (handle) made_by_script[handle] = 1;
  last_made = handle;
  return handle;
}

namespace {

bool valid_sprite_number(int kind, int number) {
  // The kind indexes sprite_kinds on the next line, so it is tested first; a bad kind is refused
  // without a report, a bad number with one.
  if (kind < 0 || kind >= SPRITE_KIND_COUNT) return false;
  return check_script_arg(number, 0, gen[sprite_kinds[kind].last_set_gen], "sprite number", "", true) != 0;
}

}  // namespace

int new_sprite_slice_handle(int kind, int number, int palette) {
  // Checked before anything is made, so a refused number leaves no empty sprite behind.
  if (!valid_sprite_number(kind, number)) return 0;
  const int handle = new_script_slice_handle(SL_SPRITE);
  if (handle)
    ChangeSpriteSlice(plotslices[handle], kind, number, palette, SPRITE_KEEP_FRAME, SPRITE_KEEP_FLIP,
                      SPRITE_KEEP_FLIP);
  return handle;
}

void change_sprite_slice(int handle, int kind, int number, int palette, int frame, int fliph, int flipv) {
  if (!check_plotslice_handle(handle, 5) || !valid_sprite_number(kind, number)) return;
  ChangeSpriteSlice(plotslices[handle], kind, number, palette, frame, fliph, flipv);
}

// Tests the type itself instead of calling check_rect_slice_handle, so the error names the type of
// slice that was found.
void set_rect_style_field(int handle, int style, int bgcol, int fgcol, int border, int translucent) {
  if (!check_plotslice_handle(handle, 5)) return;
  Slice* sl = plotslices[handle];
  if (sl->SliceType != SL_RECTANGLE) {
    Scripterr(command_text() + ": " + SliceTypeName(sl) + " is not a rect", 5);
    return;
  }
  ChangeRectangleSlice(sl, style, bgcol, fgcol, border, translucent);
}
