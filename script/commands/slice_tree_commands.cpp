// Scripts' slices as a tree: creating containers, walking, reparenting,
// reordering and sorting, positions, sizes and layout, and hit tests.
#include "script/commands/command_families.h"

#include <cstdint>
#include <string>

#include "script/plot_slices.h"
#include "script/script_args.h"
#include "script/script_services.h"
#include "slices/slice.h"
#include "slices/slice_layout.h"

namespace {

// Lets scripts build, walk, reorder, lay out and hit-test the slice tree through handles into
// plotslices. slice_tree_commands settles three ids itself and offers the rest to five groups
// until one knows the id. Handles are checked before plotslices is indexed, and freeing or moving
// a slice also requires that the script owns it. Slices found on the way go back to the script
// through result_handle, which gives them a handle if they have none.
int arg(int k) { return command_args[k]; }
int truth(int value) { return value ? 1 : 0; }
int flag(int on) { return on ? -1 : 0; }

void result_handle(Slice* sl) { script_result = find_or_create_plotslice_handle(sl); }

// A slice the script may move in the tree: checked, then its own.
Slice* movable(int handle) {
  // Null covers both failures, a bad handle and a slice the script does not own, so callers need a
  // single test.
  Slice* sl = checked_plotslice(handle, 5);
  return sl && check_script_owned_slice(handle) ? sl : nullptr;
}

// The command's handle and a second one, both checked (each reports).
bool both_checked(int a, int b) {
  // Two locals rather than one joined expression, whose short circuit would skip the second check.
  const bool first = check_plotslice_handle(a, 5);
  const bool second = check_plotslice_handle(b, 5);
  return first && second;
}
// The same, the second checked only after the first passed.
bool both_checked_in_turn(int a, int b) { return check_plotslice_handle(a, 5) && check_plotslice_handle(b, 5); }

void free_slice(int handle) {
  Slice* sl = checked_plotslice(handle, 2);
  if (!sl) return;
  // Tested before ownership, so root and special slices are refused whoever owns them.
  if (sl->SliceType == SL_ROOT || sl->SliceType == SL_SPECIAL) {
    Scripterr("free slice: cannot free " + SliceTypeName(sl) + " slice " + std::to_string(handle), 5);
    return;
  }
  if (check_script_owned_slice(handle)) DeleteSlice(sl);
}

// Counts from 0 along the sibling chain: n = 2 takes two steps from the first child. A negative n,
// one past the last child, or a parent without children gives null.
Slice* child_at(Slice* parent, int n) {
  if (n < 0) return nullptr;
  Slice* c = parent->FirstChild;
  for (; c && n > 0; --n) c = c->NextSibling;
  return c;
}

bool walk_command(int id) {
  if (id == 437) {  // lookupslice
    // A second argument of 0 searches without a starting slice; any other value must be a valid
    // handle, or no search is made.
    if (arg(1) == 0) {
      result_handle(LookupSlice(arg(0)));
    } else if (Slice* start = checked_plotslice(arg(1), 5)) {
      result_handle(LookupSliceFrom(arg(0), start));
    }
    return true;
  }
  if (id == 439) {  // a live handle, no message
    script_result = truth(plotslice_at(arg(0)) != nullptr);
    return true;
  }
  if (id == 366) {  // checkparentage
    if (both_checked(arg(0), arg(1))) script_result = truth(SliceLineageOK(plotslices[arg(0)], plotslices[arg(1)]));
    return true;
  }
  // Only the four type tests replace this -1. They have no case in the second switch and fall to
  // its default, so an id that merely breaks out here needs a case of its own there.
  int type = -1;
  switch (id) {
    case 435: case 362: case 404: case 363: case 408: case 436: case 448: break;
    case 359: type = SL_SPRITE; break;     // sliceissprite
    case 369: type = SL_CONTAINER; break;  // sliceiscontainer
    case 371: type = SL_RECTANGLE; break;  // sliceisrect
    case 427: type = SL_TEXT; break;       // sliceistext
    default: return false;
  }
  Slice* sl = checked_plotslice(arg(0), 5);
  if (!sl) return true;
  switch (id) {
    case 435: result_handle(sl->Parent); break;
    case 362: result_handle(sl->FirstChild); break;
    case 404: result_handle(LastChildSlice(sl)); break;
    case 363: result_handle(sl->NextSibling); break;
    case 408: result_handle(sl->PrevSibling); break;
    case 436: script_result = sl->NumChildren; break;
    case 448: result_handle(child_at(sl, arg(1))); break;
    default: script_result = truth(sl->SliceType == type); break;
  }
  return true;
}

// Below means earlier among the siblings and above means later. With children A, B, C, moving A
// above B inserts it before C and gives B, A, C. When the target is the last child there is
// nothing to insert before, so the slice is attached to the target's parent again, which is also
// how slicetofront works.
void move_below_or_above(int id) {
  Slice* sl = checked_plotslice(arg(0), 5);
  if (!sl) return;
  Slice* target = checked_plotslice(arg(1), 5);
  if (!target) return;
  if (sl == target) {
    Scripterr(id == 446 ? "moveslicebelow: tried to move a slice below itself"
                        : "movesliceabove: tried to move a slice above itself",
              2);
    return;
  }
  // Only the slice being moved must be the script's own; the target just needs a valid handle.
  if (!check_script_owned_slice(arg(0))) return;
  if (id == 446) {
    InsertSliceBefore(target, sl);
  } else if (target->NextSibling) {
    InsertSliceBefore(target->NextSibling, sl);
  } else if (!target->Parent) {
    Scripterr("movesliceabove: Root shouldn't have siblings", 5);
  } else {
    SetSliceParent(sl, target->Parent);
  }
}

bool order_command(int id) {
  switch (id) {
    case 365:  // setparent
      // The ownership check covers the child alone, so a script may attach its slice below a
      // parent it does not own.
      if (both_checked(arg(0), arg(1)) && check_script_owned_slice(arg(0)))
        SetSliceParent(plotslices[arg(0)], plotslices[arg(1)]);
      return true;
    case 402:  // slicetofront
      // Attaching a slice to the parent it already has brings it to the front. A slice without a
      // parent is skipped without a message, while slicetoback reports it.
      if (Slice* sl = movable(arg(0)))
        if (sl->Parent) SetSliceParent(sl, sl->Parent);
      return true;
    case 403:  // slicetoback
      if (Slice* sl = checked_plotslice(arg(0), 5)) {
        // Has to come first, because the branch below reads the parent's first child.
        if (!sl->Parent)
          Scripterr("slice to back: invalid on root slice", 5);
        else if (check_script_owned_slice(arg(0)))
          InsertSliceBefore(sl->Parent->FirstChild, sl);
      }
      return true;
    case 446:  // moveslicebelow
    case 447:  // movesliceabove
      move_below_or_above(id);
      return true;
    case 405:  // ysortchildren
      if (Slice* sl = checked_plotslice(arg(0), 5)) YSortChildSlices(sl);
      return true;
    case 407:  // sortchildren
      if (Slice* sl = checked_plotslice(arg(0), 5)) CustomSortChildSlices(sl, arg(1));
      return true;
  }
  return false;
}

// The field a plain set or get command names, null for another id.
int32_t* layout_field(Slice* sl, int id, bool& is_set) {
  // One row ties a field to the command that sets it and the one that reads it: 372 writes Width
  // and 352 reads it. A get of -1 marks a field with no reading command.
  struct Row {
    int set, get;
    int32_t Slice::*field;
  };
  static const Row rows[] = {
      {350, 348, &Slice::X},           {351, 349, &Slice::Y},
      {372, 352, &Slice::Width},       {373, 353, &Slice::Height},
      {354, -1, &Slice::AlignHoriz},   {355, -1, &Slice::AlignVert},
      {356, -1, &Slice::AnchorHoriz},  {357, -1, &Slice::AnchorVert},
      {392, 393, &Slice::PaddingTop},  {394, 395, &Slice::PaddingLeft},
      {396, 397, &Slice::PaddingBottom}, {398, 399, &Slice::PaddingRight},
      {406, 409, &Slice::Sorter},
  };
  for (const Row& r : rows) {
    if (id != r.set && id != r.get) continue;
    is_set = id == r.set;
    // Without a slice the address of script_result only signals that the id is known; the caller
    // must not write through it.
    return sl ? &(sl->*r.field) : &script_result;
  }
  return nullptr;
}

bool layout_command(int id) {
  bool is_set = false;
  // Asks about the id alone before looking at the handle. Checking the handle first would report
  // errors for commands of other groups, whose first argument need not be a slice.
  if (layout_field(nullptr, id, is_set)) {
    // Only setting a size needs a resizeable slice; reading width or height takes the ordinary
    // handle check.
    const bool resize = id == 372 || id == 373;  // setslicewidth, setsliceheight
    const bool passed = resize ? check_resizeable_slice_handle(arg(0), false) : check_plotslice_handle(arg(0), 5);
    if (!passed) return true;
    // The second lookup, now with a checked slice, returns the real field.
    int32_t* field = layout_field(plotslices[arg(0)], id, is_set);
    if (is_set)
      *field = arg(1);
    else
      script_result = *field;
    return true;
  }
  switch (id) {
    case 400:  // fillparent
      if (check_resizeable_slice_handle(arg(0), true)) plotslices[arg(0)]->Fill = flag(arg(1));
      return true;
    case 401: case 418: case 410: case 411: case 417: case 325: break;
    default: return false;
  }
  Slice* sl = checked_plotslice(arg(0), 5);
  if (!sl) return true;
  // The index for the two extra commands, whose new value is then the third argument; the
  // visibility commands take their value from this same position.
  const int n = arg(1);
  switch (id) {
    case 401: script_result = truth(sl->Fill); break;   // isfillingparent
    case 418: script_result = truth(sl->Visible); break;  // getslicevisible
    case 417:  // setslicevisible
    case 325:  // setspritevisible
      sl->Visible = flag(arg(1));
      break;
    case 410:  // getsliceextra
      // Extra is reached only at 0, 1 and 2. Another index leaves script_result alone here, and
      // changes nothing in the setter below.
      if (n >= 0 && n <= 2) script_result = sl->Extra[n];
      break;
    case 411:  // setsliceextra
      if (n >= 0 && n <= 2) sl->Extra[n] = arg(2);
      break;
  }
  return true;
}

bool screen_command(int id) {
  if (id != 367 && id != 368 && id != 419 && id != 420) return false;
  Slice* sl = checked_plotslice(arg(0), 5);
  if (!sl) return true;
  if (id == 367 || id == 368) {  // slicescreenx, slicescreeny
    // Brings the screen position up to date before it is read on the next line.
    RefreshSliceScreenPos(sl);
    // Answers with the anchor point, not the corner: ScreenX 100 with an anchor offset of 10 gives
    // 110.
    script_result = id == 367 ? sl->ScreenX + SliceXAnchor(sl) : sl->ScreenY + SliceYAnchor(sl);
    return true;
  }
  if (!check_script_arg(arg(1), 0, 2, "edge", "", true)) return true;
  // Works in the slice's own X and Y. Taking off the anchor offset gives the corner, then the
  // chosen edge is added: X 50, anchor 10 and edge offset 20 give 60.
  script_result = id == 419 ? sl->X - SliceXAnchor(sl) + SliceEdgeX(sl, arg(1))  // sliceedgex
                            : sl->Y - SliceYAnchor(sl) + SliceEdgeY(sl, arg(1));  // sliceedgey
  return true;
}

// The n-th match below the parent, or with n <= -1 the number of matches.
template <typename Find>
void nth_or_count(int n, Find find) {
  // The search changes this counter through a reference. Counting starts at -1 and goes down by
  // one per match, so three matches leave -4 and -1 - (-4) gives 3. Every n below -1 is treated as
  // -1.
  int counter = n <= -1 ? -1 : n;
  Slice* found = find(counter);
  if (n <= -1)
    script_result = -1 - counter;
  else
    result_handle(found);
}

// Tests by point or by screen overlap refresh the positions of the slices involved first, as they
// compare screen coordinates.
bool hit_command(int id) {
  switch (id) {
    case 384:  // slicecollidepoint
      if (Slice* sl = checked_plotslice(arg(0), 5)) {
        RefreshSliceScreenPos(sl);
        script_result = truth(SliceCollidePoint(sl, arg(1), arg(2)));
      }
      return true;
    case 385:  // slicecollide
    case 386:  // slicecontains
    case 387:  // clampslice
      // Stops at the first bad handle, so two bad ones give one report, unlike findcollidingslice
      // below.
      if (!both_checked_in_turn(arg(0), arg(1))) return true;
      if (id == 385) {
        RefreshSliceScreenPos(plotslices[arg(0)]);
        RefreshSliceScreenPos(plotslices[arg(1)]);
        script_result = truth(SliceCollide(plotslices[arg(0)], plotslices[arg(1)]));
      } else if (id == 386) {
        script_result = truth(SliceContains(plotslices[arg(0)], plotslices[arg(1)]));
      } else {
        // The handles swap places here: the script's second slice is passed first.
        SliceClamp(plotslices[arg(1)], plotslices[arg(0)]);
      }
      return true;
    case 433:  // sliceatpixel
      if (Slice* parent = checked_plotslice(arg(0), 5)) {
        RefreshSliceScreenPos(parent);
        // The lambda takes the counter by reference, so that nth_or_count sees what the search did
        // to it.
        nth_or_count(arg(3), [&](int& c) { return FindSliceAtPoint(parent, arg(1), arg(2), c, arg(4)); });
      }
      return true;
    case 434:  // findcollidingslice
      if (both_checked(arg(0), arg(1))) {
        Slice* parent = plotslices[arg(0)];
        Slice* sl = plotslices[arg(1)];
        RefreshSliceScreenPos(parent);
        RefreshSliceScreenPos(sl);
        nth_or_count(arg(2), [&](int& c) { return FindSliceCollision(parent, sl, c, arg(3)); });
      }
      return true;
  }
  return false;
}

}  // namespace

// The ids handled here appear in none of the groups, so each group can return false for an id it
// does not know without hiding a command.
bool slice_tree_commands(int id) {
  switch (id) {
    case 360:  // spritelayer
      result_handle(GameSlices.ScriptLayer);
      return true;
    case 364:  // createcontainer
      script_result = new_script_slice_handle(SL_CONTAINER);
      // A handle of 0 means no slice was created, and there is nothing to size.
      if (script_result) {
        plotslices[script_result]->Width = arg(0);
        plotslices[script_result]->Height = arg(1);
      }
      return true;
    case 361:  // freeslice
      free_slice(arg(0));
      return true;
  }
  return walk_command(id) || order_command(id) || layout_command(id) || screen_command(id) || hit_command(id);
}
