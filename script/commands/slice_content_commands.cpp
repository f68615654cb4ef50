// Scripts' sprite, rectangle and text slices: loading and replacing sprites,
// their frames, palettes and flips, box styles and colours, texts.
#include "script/commands/command_families.h"

#include <string>

#include "data/sprite_kinds.h"
#include "script/plot_slices.h"
#include "script/script_args.h"
#include "script/script_services.h"
#include "slices/slice.h"
#include "slices/slice_types.h"

namespace {

// Creates, changes and reads the content of sprite, rectangle and text slices, which scripts name
// by handles into plotslices. slice_content_commands offers the id to four groups in turn, and the
// first that knows it ends the search. Within a group, commands with their own checks return
// early; the others share one check of the slice's type, which has to pass before SliceData is
// cast to that type. Answers go into script_result, and setters pass keep markers for whatever
// they leave alone.
int arg(int k) { return command_args[k]; }
// Gives scripts 1 for any non-zero flag, so a stored -1 reads back as 1.
int truth(int value) { return value ? 1 : 0; }
// Slice flags are stored as -1 or 0, so a script's 7 becomes -1.
int flag(int on) { return on ? -1 : 0; }

bool valid_arg(int value, int min, int max, const char* what) {
  return check_script_arg(value, min, max, what, "", true) != 0;
}

// Load and replace ids per sprite kind 0..8.
constexpr int LOAD_IDS[SPRITE_KIND_COUNT] = {322, 333, 335, 337, 329, 331, 339, 341, 343};
// The two tables run in parallel and must keep the same order: 335 and 336 both stand at index 2,
// so one loads and the other replaces a sprite of kind 2.
constexpr int REPLACE_IDS[SPRITE_KIND_COUNT] = {327, 334, 336, 338, 330, 332, 340, 342, 344};

bool load_or_replace(int id) {
  for (int kind = 0; kind < SPRITE_KIND_COUNT; ++kind) {
    if (id == LOAD_IDS[kind]) {
      // Loading takes the record and palette as its first two arguments; replacing takes the
      // handle first, which moves both along by one.
      script_result = new_sprite_slice_handle(kind, arg(0), arg(1));
      return true;
    }
    if (id == REPLACE_IDS[kind]) {
      change_sprite_slice(arg(0), kind, arg(1), arg(2), SPRITE_KEEP_FRAME, SPRITE_KEEP_FLIP, SPRITE_KEEP_FLIP);
      return true;
    }
  }
  return false;
}

// Deletes only after three tests in order: a live handle, a sprite slice, and one the script owns.
// A slice of another type is reported and stays in place.
void free_sprite(int handle) {
  Slice* sl = checked_plotslice(handle, 2);
  if (!sl) return;
  if (sl->SliceType != SL_SPRITE) {
    Scripterr("free sprite: slice " + std::to_string(handle) + " is a " + SliceTypeName(sl), 5);
    return;
  }
  if (check_script_owned_slice(handle)) DeleteSlice(sl);
}

void clone_sprite(int handle) {
  // A copy rather than a reference, so the values still hold after the new slice is created. The
  // caller has already checked that the handle is a sprite's.
  const SpriteSliceData d = *static_cast<const SpriteSliceData*>(plotslices[handle]->SliceData);
  script_result = new_sprite_slice_handle(d.SpriteType, d.Record, d.Pal);
  // Creation takes only type, record and palette, so frame and flips need this second call. A
  // result of 0 means there is no new slice to change.
  if (script_result)
    change_sprite_slice(script_result, d.SpriteType, d.Record, d.Pal, d.FrameNum, d.FlipHoriz, d.FlipVert);
}

// Works in two stages. Commands that accept other slices, or check for themselves, finish in the
// first switch; the rest break out to the shared sprite check and are answered in the second. A
// command of that second kind must be listed in both switches, or it is either passed on as
// unknown or does nothing.
bool sprite_command(int id) {
  switch (id) {
    case 323: free_sprite(arg(0)); return true;  // freesprite
    case 324:                                    // placesprite
    case 444:
      // Command 324 places a slice of any type, while 444 insists on a sprite.
      if (id == 324 ? check_plotslice_handle(arg(0), 5) : check_sprite_slice_handle(arg(0))) {
        plotslices[arg(0)]->X = arg(1);
        plotslices[arg(0)]->Y = arg(2);
      }
      return true;
    case 326:  // setspritepalette
    case 328:  // setspriteframe
      if (Slice* sl = checked_plotslice(arg(0), 5)) {
        // One id changes the palette and the other the frame; the value not named gets its keep
        // marker.
        const int pal = id == 326 ? arg(1) : SPRITE_KEEP_PAL, frame = id == 328 ? arg(1) : SPRITE_KEEP_FRAME;
        ChangeSpriteSlice(sl, SPRITE_KEEP_TYPE, SPRITE_KEEP_RECORD, pal, frame, SPRITE_KEEP_FLIP, SPRITE_KEEP_FLIP);
      }
      return true;
    case 412:  // getspritetype
      // Another type of slice is a valid question here and answers -1, so the sprite check below
      // is not used.
      if (Slice* sl = checked_plotslice(arg(0), 5))
        script_result = sl->SliceType == SL_SPRITE && sl->SliceData
                            ? static_cast<const SpriteSliceData*>(sl->SliceData)->SpriteType
                            : -1;
      return true;
    case 388: case 389: case 345: case 346: case 347: case 390: case 391: case 413: case 414: break;
    default: return false;
  }
  if (!check_sprite_slice_handle(arg(0))) return true;
  const SpriteSliceData& d = *static_cast<const SpriteSliceData*>(plotslices[arg(0)]->SliceData);
  switch (id) {
    case 388:  // horizflipsprite
    case 389:  // vertflipsprite
      // Only the flip that the id names gets a new value; the other is passed as keep.
      change_sprite_slice(arg(0), d.SpriteType, d.Record, -1, SPRITE_KEEP_FRAME,
                          id == 388 ? flag(arg(1)) : SPRITE_KEEP_FLIP, id == 389 ? flag(arg(1)) : SPRITE_KEEP_FLIP);
      break;
    case 345: clone_sprite(arg(0)); break;
    case 346: script_result = d.FrameNum; break;                                                     // getspriteframe
    // The type indexes sprite_kinds, so one outside the table answers 0 frames instead of being
    // looked up.
    case 347: script_result = d.SpriteType >= 0 && d.SpriteType < SPRITE_KIND_COUNT ? sprite_kinds[d.SpriteType].frames : 0; break;  // spriteframecount
    case 390: script_result = truth(d.FlipHoriz); break;  // spriteishorizflipped
    case 391: script_result = truth(d.FlipVert); break;   // spriteisvertflipped
    case 413: script_result = d.Record; break;            // getspritesetnumber
    case 414: script_result = d.Pal; break;               // getspritepalette
  }
  return true;
}

// Creation is handled first, then setters, then getters behind a shared rectangle check. Each
// setter changes one field and passes markers for the rest: -2 for style, -1 for colours and
// transparency, -3 for border. They differ because -1 is a real style and -2 a real border, so
// each marker lies just below its field's accepted range.
bool rect_command(int id) {
  if (id == 370) {  // createrect
    script_result = new_script_slice_handle(SL_RECTANGLE);
    if (!script_result) return true;
    Slice* sl = plotslices[script_result];
    sl->Width = arg(0);
    sl->Height = arg(1);
    // A refused style does not undo the creation: the rectangle keeps its size and the script
    // keeps its handle.
    if (valid_arg(arg(2), -1, 14, "style"))
      ChangeRectangleSlice(sl, arg(2), RECT_KEEP_COLOUR, RECT_KEEP_COLOUR, RECT_KEEP_BORDER, RECT_KEEP_TRANSLUCENT);
    return true;
  }
  const int value = arg(1);
  switch (id) {
    case 375:  // setrectstyle
      if (valid_arg(value, -1, 14, "style")) set_rect_style_field(arg(0), value, -1, -1, -3, -1);
      return true;
    case 377:  // setrectfgcol
      if (valid_arg(value, 0, 255, "fgcol")) set_rect_style_field(arg(0), -2, -1, value, -3, -1);
      return true;
    case 379:  // setrectbgcol
      // The background colour comes before the foreground in this call, the reverse of the order
      // of the commands.
      if (valid_arg(value, 0, 255, "bgcol")) set_rect_style_field(arg(0), -2, value, -1, -3, -1);
      return true;
    case 381:  // setrectborder
      if (valid_arg(value, -2, 14, "border")) set_rect_style_field(arg(0), -2, -1, -1, value, -1);
      return true;
    case 383:  // setrecttrans
      if (valid_arg(value, 0, 2, "transparency")) set_rect_style_field(arg(0), -2, -1, -1, -3, value);
      return true;
    case 374: case 376: case 378: case 380: case 382: break;
    default: return false;
  }
  if (!check_rect_slice_handle(arg(0))) return true;
  const RectangleSliceData& d = *static_cast<const RectangleSliceData*>(plotslices[arg(0)]->SliceData);
  switch (id) {
    case 374: script_result = d.Style; break;        // getrectstyle
    case 376: script_result = d.FgCol; break;        // getrectfgcol
    case 378: script_result = d.BgCol; break;        // getrectbgcol
    case 380: script_result = d.Border; break;       // getrectborder
    case 382: script_result = d.Translucent; break;  // getrecttrans
  }
  return true;
}

// Same two stages as the sprite commands, except that the second switch also holds setters, each
// changing one property and keeping the other four.
bool text_command(int id) {
  switch (id) {
    case 421: script_result = new_script_slice_handle(SL_TEXT); return true;  // createtext
    case 422:                                                                  // setslicetext
      // Both numbers index arrays in the call below, so both have to pass first.
      if (check_text_slice_handle(arg(0)) && valid_plotstring_id(arg(1)))
        ChangeTextSlice(plotslices[arg(0)], plotstrings[arg(1)].text, TEXT_KEEP_COL, TEXT_KEEP_OUTLINE,
                        TEXT_KEEP_WRAP, TEXT_KEEP_BGCOL);
      return true;
    case 423: case 428: case 425: case 430: case 424: case 429: case 426: case 431: break;
    default: return false;
  }
  if (!check_text_slice_handle(arg(0))) return true;
  Slice* sl = plotslices[arg(0)];
  const TextSliceData& d = *static_cast<const TextSliceData*>(sl->SliceData);
  const int v = arg(1);
  switch (id) {
    case 423: script_result = d.Col; break;             // gettextcolor
    case 428: script_result = d.BgCol; break;           // gettextbg
    case 425: script_result = truth(d.Wrap); break;     // getwrap
    case 430: script_result = truth(d.Outline); break;  // getoutline
    case 424:                                           // settextcolor
      if (valid_arg(v, 0, 255, "color")) ChangeTextSlice(sl, TEXT_KEEP, v, TEXT_KEEP_OUTLINE, TEXT_KEEP_WRAP, TEXT_KEEP_BGCOL);
      break;
    case 429:  // settextbg
      if (valid_arg(v, 0, 255, "color")) ChangeTextSlice(sl, TEXT_KEEP, TEXT_KEEP_COL, TEXT_KEEP_OUTLINE, TEXT_KEEP_WRAP, v);
      break;
    // Needs no range check, as flag turns whatever number comes in into -1 or 0.
    case 426: ChangeTextSlice(sl, TEXT_KEEP, TEXT_KEEP_COL, TEXT_KEEP_OUTLINE, flag(v), TEXT_KEEP_BGCOL); break;  // setwrap
    case 431: ChangeTextSlice(sl, TEXT_KEEP, TEXT_KEEP_COL, flag(v), TEXT_KEEP_WRAP, TEXT_KEEP_BGCOL); break;   // setoutline
  }
  return true;
}

}  // namespace

// A group returns true even when it refuses the arguments; false is kept for unknown ids, which
// the next group then tries.
bool slice_content_commands(int id) {
  return load_or_replace(id) || sprite_command(id) || rect_command(id) || text_command(id);
}
