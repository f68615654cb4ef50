// Showing a text box and revealing its lines.
#include "game/textbox_show.h"

#include <algorithm>
#include <set>

#include "data/debug_log.h"
#include "data/general_data.h"
#include "data/heroes.h"
#include "data/sprite_kinds.h"
#include "data/uicolors.h"
#include "data/tags.h"
#include "game/npc_use.h"
#include "game/world/party.h"
#include "game/world/working_files.h"
#include "gfx/audio/audio.h"
#include "menus/menu_services.h"
#include "script/script_services.h"
#include "slices/slice.h"
#include "slices/slice_types.h"
#include "script/commands/command_families.h"

static constexpr int PORTRAIT_KIND = 8;
// Flips between 0 and 1 on each animate_textbox call and is added to UI_SELECTED, so the chosen
// choice alternates between two neighbouring colours.
static int flash_toggle = 0;

static bool holds(int condition) { return check_tag(condition, 0) != 0; }

// An empty line counts as blank too: nothing is found in it either.
static bool blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

// The portrait's sprite set and palette numbers; sprite -1 for none.
static void portrait_numbers(const TextBox& box, int& sprite, int& pal) {
  // Both outputs start at -1, and a hero lookup that ends below 0 leaves them so. Callers test
  // only the sprite, since a negative one means that no portrait is loaded or built.
  sprite = -1;
  pal = -1;
  int hero = -1;
  switch (box.PortraitType) {
    case 1:
      sprite = box.PortraitId;
      pal = box.PortraitPal;
      break;
    case 2: hero = rank_to_hero(box.PortraitId); break;
    case 3:
      // Party slots hold the hero's number plus one: a stored 4 is hero 3, and an empty slot's 0
      // becomes -1, which gives no portrait.
      if (box.PortraitId >= 0 && box.PortraitId <= 40) hero = party_slots[box.PortraitId] - 1;
      break;
    default: break;
  }
  if (hero >= 0) {
    HeroDef def;
    loadherodata(def, hero);
    sprite = def.PortraitSprite;
    pal = def.PortraitPal;
  }
}

void load_textbox_portrait(const TextBox& box, SpriteWithPalette& portrait) {
  // Released before the numbers are looked at, so a box without a portrait does not keep the one
  // of the box before it.
  unload_sprite_with_palette(portrait);
  int sprite, pal;
  portrait_numbers(box, sprite, pal);
  if (sprite >= 0) load_sprite_with_palette(portrait, PORTRAIT_KIND, sprite, pal);
}

bool show_textbox(int& n) {
  TextboxState& st = textbox_state;
  // The chain is walked in a record of its own: a box already on the screen
  // keeps its record when the chain ends in a script or a loop.
  TextBox box;
  // Boxes passed through by instead conditions: a chain that comes back to
  // one of them would redirect for ever, so it shows nothing instead.
  std::set<int> visited;
  // Each pass loads box n and follows its instead condition until a box is left to show. If box 5
  // leads to 9 and 9 back to 5, the second pass finds 5 in visited and gives up. The backdrop
  // number and the choice are cleared on the way even when the result is false.
  while (true) {
    gen[GEN_TEXTBOX_BACKDROP] = 0;
    st.choice = 0;
    LoadTextBox(box, n);
    for (std::string& line : box.Lines) embed_text_codes(line, 38);
    visited.insert(n);
    if (!holds(box.InsteadCond)) break;
    int instead = box.InsteadBox;
    // A negative InsteadBox is a script number with its sign turned: -12 starts script 12.
    if (instead < 0) {
      start_script(-instead, current_script_index + 1, true, "instead", 1);
      // No box will close to end the talk, so the NPC is let go here. advance_textbox keeps its
      // own copy of used_npc across this call for that reason.
      used_npc = -1;
      return false;
    }
    // A box that names itself is shown as it is. This has to be tested before visited, which
    // already contains n and would report a loop.
    if (instead == n) break;
    if (visited.count(instead)) {
      debug("show_textbox: instead boxes lead from " + std::to_string(n) + " back to " + std::to_string(instead) +
            "; no box shown");
      used_npc = -1;
      return false;
    }
    n = instead;
  }
  st.box = box;
  st.box_id = n;
  // These effects come after InsteadCond was tested but before MenuCond is, so a box can open its
  // menu on a tag it has just changed.
  if (holds(box.SetTagCond)) {
    apply_tag_effect(box.SetTag1);
    apply_tag_effect(box.SetTag2);
  }
  if (box.ChoicesEnabled) play_menu_sound(gen[GEN_SFX_ACCEPT]);
  if (box.Backdrop > 0) {
    gen[GEN_TEXTBOX_BACKDROP] = box.Backdrop;
    load_map_backdrop();
  }
  // Songs and sounds are stored plus one, with 0 for none. The playing song must be noted before
  // the change, because restore_music in advance_textbox may go back to it.
  if (box.Music > 0) {
    st.saved_song = current_song;
    change_song(box.Music - 1);
  }
  if (box.Sound > 0) sfx_play(box.Sound - 1, false);
  if (holds(box.MenuCond)) add_menu(box.Menu, false);
  load_textbox_portrait(box, st.portrait);
  // The reveal starts over here because the next box of a chain arrives without close_box having
  // reset these fields.
  st.shown = -1;
  st.fully_shown = 0;
  st.lines_shown = 0;
  st.choices_enabled = box.ChoicesEnabled;
  build_textbox_slices(st);
  return true;
}

// A rectangle in the box's style (as stored in the record, so held to the styles
// here: a negative one is style 0); translucent -1 keeps the translucency.
static Slice* styled_rect(Slice* parent, int style, int translucent) {
  Slice* r = NewSliceByType(SL_RECTANGLE, parent, 0);
  ChangeRectangleSlice(r, clamp_box_style(style), RECT_KEEP_COLOUR, RECT_KEEP_COLOUR, RECT_KEEP_BORDER, translucent);
  return r;
}

void build_textbox_slices(TextboxState& st) {
  delete_textbox_slices(st);
  if (!GameSlices.TextboxLayer) return;
  const TextBox& box = st.box;
  st.box_slice = NewSliceByType(SL_CONTAINER, GameSlices.TextboxLayer, 0);
  if (!st.box_slice) return;
  st.box_slice->Fill = -1;

  Slice* frame = box.NoBox ? NewSliceByType(SL_CONTAINER, st.box_slice, 0)
                           : styled_rect(st.box_slice, box.BoxStyle, box.OpaqueBox ? 0 : 1);
  if (!frame) return;
  frame->X = 4;
  // VertPos counts in steps of 4 pixels below a margin of 4: a VertPos of 5 puts the frame at 24.
  frame->Y = 4 + 4 * box.VertPos;
  frame->Width = 312;
  frame->Height = textbox_box_height(box);

  Slice* area = NewSliceByType(SL_CONTAINER, frame, 0);
  if (area) {
    area->Fill = -1;
    // The 312 pixels of the frame less 4 on either side leave 304, which is 38 characters of 8
    // pixels, the same 38 that show_textbox gives to embed_text_codes.
    area->PaddingLeft = 4;
    area->PaddingRight = 4;
    area->PaddingTop = 3;
    area->PaddingBottom = 3;
    std::string text;
    for (const std::string& line : box.Lines) text += line + "\n";
    Slice* t = NewSliceByType(SL_TEXT, area, SL_TEXTBOX_TEXT);
    if (t) {
      t->Fill = -1;
      // The record keeps the colour as stored; it indexes the master palette here.
      int colour = box.TextColour > 0 ? std::min(box.TextColour, 255) : uicolor(UI_TEXT);
      ChangeTextSlice(t, text, colour, 1, 0, TEXT_KEEP_BGCOL);
      // A limit of 0 is what animate_textbox sets once everything is revealed, so the text cannot
      // start with it; -1 stands until the first step sets 1.
      GetTextSliceData(t)->LineLimit = -1;
    }
  }

  int sprite, pal;
  portrait_numbers(box, sprite, pal);
  if (sprite >= 0) {
    // The portrait hangs under the frame, so its X and Y count from the frame and it moves along
    // with VertPos.
    Slice* pframe = box.PortraitBox ? styled_rect(frame, box.BoxStyle, 1) : NewSliceByType(SL_CONTAINER, frame, 0);
    if (pframe) {
      pframe->Width = 50;
      pframe->Height = 50;
      pframe->X = box.PortraitX;
      pframe->Y = box.PortraitY;
      Slice* p = NewSliceByType(SL_SPRITE, pframe, SL_TEXTBOX_PORTRAIT);
      ChangeSpriteSlice(p, PORTRAIT_KIND, sprite, pal, SPRITE_KEEP_FRAME, SPRITE_KEEP_FLIP, SPRITE_KEEP_FLIP);
    }
  }

  if (box.ChoicesEnabled) {
    Slice* cbox = styled_rect(st.box_slice, box.BoxStyle, RECT_KEEP_TRANSLUCENT);
    if (!cbox) return;
    cbox->AlignHoriz = cbox->AnchorHoriz = cbox->AlignVert = cbox->AnchorVert = 1;
    size_t longest = std::max(box.ChoiceText[0].size(), box.ChoiceText[1].size());
    // The longer text sets the width for both: with 3 and 5 characters it is 10 + 8 * 5 = 50.
    cbox->Width = 10 + 8 * static_cast<int>(longest);
    cbox->Height = 24;
    int y = 4 * box.VertPos - 4 * box.Shrink;
    // The choices follow the text box down until the offset passes 60, then jump upwards. VertPos
    // 10 with Shrink 2 gives 32 and a Y of 44; VertPos 20 with Shrink 0 gives 80, which becomes
    // -80 and a Y of -68.
    if (y > 60) y = -80;
    cbox->Y = y + 12;
    for (int i = 0; i < 2; ++i) {
      Slice* c = NewSliceByType(SL_TEXT, cbox, i == 0 ? SL_TEXTBOX_CHOICE0 : SL_TEXTBOX_CHOICE1);
      if (!c) continue;
      ChangeTextSlice(c, box.ChoiceText[i], uicolor(UI_CAPTION), 1, TEXT_KEEP_WRAP, TEXT_KEEP_BGCOL);
      c->AlignHoriz = c->AnchorHoriz = 1;
      c->Y = 2 + 10 * i;
    }
  }
}

void animate_textbox() {
  TextboxState& st = textbox_state;
  flash_toggle ^= 1;
  // Seven calls reveal the box. The first makes no sound, nor does a step whose line is blank. The
  // seventh sets fully_shown, which the tick waits for before the use key or the choice cursor
  // works, and the limit then goes to 0 instead of 7.
  if (st.lines_shown < 7) {
    st.lines_shown += 1;
    if (st.lines_shown >= 2 && !blank(st.box.Lines[st.lines_shown])) play_menu_sound(gen[GEN_SFX_TEXTBOX_LINE]);
    if (st.lines_shown == 7) st.fully_shown = -1;
    if (Slice* text = LookupSliceFrom(SL_TEXTBOX_TEXT, st.box_slice))
      if (TextSliceData* d = GetTextSliceData(text)) d->LineLimit = st.fully_shown ? 0 : st.lines_shown;
  }
  if (st.box.ChoicesEnabled) {
    Slice* choice[2] = {LookupSlice(SL_TEXTBOX_CHOICE0), LookupSlice(SL_TEXTBOX_CHOICE1)};
    if (!choice[0] || !choice[1]) return;
    for (int i = 0; i < 2; ++i) {
      int colour = i == st.choice ? uicolor(UI_SELECTED + flash_toggle) : uicolor(UI_CAPTION);
      ChangeTextSlice(choice[i], TEXT_KEEP, colour, TEXT_KEEP_OUTLINE, TEXT_KEEP_WRAP, TEXT_KEEP_BGCOL);
    }
  }
}
