// The slot picker's screen: its keys, drawing and the "Replace Old Data?" question.
#include "menus/save_slot_menu.h"

#include <algorithm>

#include "data/general_data.h"
#include "data/names.h"
#include "data/uicolors.h"
#include "gfx/audio/audio.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/pal16.h"
#include "gfx/screen_fades.h"
#include "gfx/timing.h"
#include "game/world/party.h"
#include "menus/modal_screen.h"

namespace {

// Both serve as cursor positions and as results. Being negative, they cannot be mistaken for a
// slot. In save mode NEW_GAME is the button labelled CANCEL.
constexpr int NEW_GAME = -1, EXIT = -2;
constexpr int STAY = PICKER_SLOTS;  // no choice yet: past every result
constexpr int BUTTON_STYLE = 15, SAVE_HIGHLIGHT = 1, LOAD_HIGHLIGHT = 2, QUESTION_STYLE = 3;

struct Picker {
  int mode = SAVE_MODE;
  int cursor = 0;
  int tog = 0;     // flips every frame: the flashing colours
  int frames = 0;  // frames drawn: the pictures of the chosen slot step every second one
  ModalPages pages;
  std::string left, right, level;
  SlotPreview slots[PICKER_SLOTS];
};

bool pressed(int control) { return control_pressed(control); }
// The middle of the slot's box: slot 2 is at 132, and its 42 high box leaves a gap of 2 to the
// next.
int slot_y(int slot) { return 44 * slot + 44; }
// tog is 0 or 1, so a selected text alternates between UI_SELECTED and the colour after it.
int flashing(bool selected, int tog) { return uicolors[selected ? UI_SELECTED + tog : UI_CAPTION]; }

void draw_slot(const Picker& k, int slot) {
  const SlotPreview& s = k.slots[slot];
  // An empty slot shows only the box that draw_picker has already drawn.
  if (!s.present) return;
  const bool here = k.cursor == slot;
  for (int p = 0; p < PICKER_SLOTS; ++p) {
    const SpriteWithPalette& pic = s.pictures[p];
    if (s.heroes[p] <= 0 || !pic.sprite) continue;
    // Frames 0 and 1 show the first picture, 2 and 3 the second, then it starts over. Sprites with
    // a single picture and slots without the cursor stay on the first.
    const int frame = here && pic.sprite->arraylen > 1 ? (k.frames / 2) % 2 : 0;
    frame_blit_page(frame_element(pic.sprite, frame), pic.pal ? &pic.pal->col : nullptr, 42 * p + 140,
                    44 * slot + 24, 1, true, k.pages.screen);
  }
  const int colour = flashing(here, k.tog);
  const int y = 44 * slot;
  text_draw_edged(s.leader_name, 14, y + 25, colour, k.pages.screen);
  text_draw_edged(s.level_text, 14, y + 34, colour, k.pages.screen);
  text_draw_edged(s.play_time, 14, y + 43, colour, k.pages.screen);
  text_draw_edged(s.map_name, 14, y + 52, colour, k.pages.screen);
}

void draw_picker(const Picker& k) {
  const bool load = k.mode != SAVE_MODE;
  centerbox(50, 11, 80, 14, BUTTON_STYLE, k.pages.screen);
  if (load) centerbox(270, 11, 80, 14, BUTTON_STYLE, k.pages.screen);
  for (int slot = 0; slot < PICKER_SLOTS; ++slot) centerbox(160, slot_y(slot), 310, 42, BUTTON_STYLE, k.pages.screen);
  const int highlight = load ? LOAD_HIGHLIGHT : SAVE_HIGHLIGHT;
  // The highlight is 2 wider and 2 higher than the plain box and is drawn over it, so it has to
  // come before the texts and pictures.
  if (k.cursor == NEW_GAME) centerbox(50, 11, 82, 16, highlight, k.pages.screen);
  else if (k.cursor == EXIT) centerbox(270, 11, 82, 16, highlight, k.pages.screen);
  else centerbox(160, slot_y(k.cursor), 312, 44, highlight, k.pages.screen);
  for (int slot = 0; slot < PICKER_SLOTS; ++slot) draw_slot(k, slot);
  text_draw_edged(k.left, center_text_x(k.left, 50), 6, flashing(k.cursor == NEW_GAME, k.tog), k.pages.screen);
  if (load) text_draw_edged(k.right, center_text_x(k.right, 270), 6, flashing(k.cursor == EXIT, k.tog), k.pages.screen);
}

void present(Picker& k) {
  present_modal_frame(k.pages);
  // Stepped only after the frame is shown, so that everything drawn in one frame uses the same
  // colour and picture step.
  k.tog ^= 1;
  ++k.frames;
}

// The title's pickers run before the game's time starts.
void frame_input(const Picker& k) { modal_frame_input(k.mode == SAVE_MODE); }

// "Replace Old Data?" over a saved slot: true for yes.
bool confirm_replace(Picker& k, int slot) {
  const std::string prompt = read_global_string(102, "Replace Old Data?", 20);
  const std::string yes = read_global_string(44, "Yes", 10), no = read_global_string(45, "No", 10);
  const int len = static_cast<int>(prompt.size()), answers = static_cast<int>(std::max(yes.size(), no.size()));
  play_menu_sound(gen[GEN_SFX_ACCEPT]);
  // Starts on No, so pressing use straight away replaces nothing.
  bool answer_yes = false;
  for (;;) {
    frame_input(k);
    if (pressed(CTL_CANCEL)) {
      play_menu_sound(gen[GEN_SFX_CANCEL]);
      return false;
    }
    if (pressed(CTL_UP) || pressed(CTL_DOWN)) {
      // There are two answers, so up and down both just switch. The use key is tested afterwards
      // and takes an answer switched in the same frame.
      answer_yes = !answer_yes;
      play_menu_sound(gen[GEN_SFX_CURSOR]);
    }
    if (pressed(CTL_USE)) return answer_yes;
    draw_picker(k);
    const int y = 44 * slot;
    // For the 17 letters of the default prompt and answers of up to 3, the width is 136 + 24 + 40
    // = 200.
    centerbox(160, y + 14, 8 * len + 8 * answers + 40, 24, QUESTION_STYLE, k.pages.screen);
    // At 8 pixels a letter the prompt ends at x 200, whatever its length, and the answers start at
    // 216.
    text_draw_edged(prompt, 200 - 8 * len, y + 9, uicolors[UI_TEXT], k.pages.screen);
    text_draw_edged(yes, 216, y + 5, flashing(answer_yes, k.tog), k.pages.screen);
    text_draw_edged(no, 216, y + 14, flashing(!answer_yes, k.tog), k.pages.screen);
    present(k);
    dowait();
  }
}

void move_cursor(Picker& k) {
  const bool load = k.mode != SAVE_MODE;
  int before = k.cursor;
  // From slot 0 the subtraction gives -1, which is NEW_GAME; from there the next step up wraps to
  // slot 3. EXIT shares the top row and so moves like NEW_GAME.
  if (pressed(CTL_UP)) k.cursor = k.cursor == EXIT ? 3 : (k.cursor == NEW_GAME ? 3 : k.cursor - 1);
  if (pressed(CTL_DOWN)) k.cursor = k.cursor == EXIT ? 0 : (k.cursor == 3 ? NEW_GAME : k.cursor + 1);
  // Left and right work only on the top row, and only when loading, as the save picker has no
  // right button.
  if (load && k.cursor < 0) {
    if (pressed(CTL_LEFT)) k.cursor = NEW_GAME;
    if (pressed(CTL_RIGHT)) k.cursor = EXIT;
  }
  // On the top row, left and right sound even when the cursor is already on that button.
  if (k.cursor != before || (load && before < 0 && (pressed(CTL_LEFT) || pressed(CTL_RIGHT))))
    play_menu_sound(gen[GEN_SFX_CURSOR]);
}

// The answer of the frame's keys: a result, or STAY.
int picker_keys(Picker& k) {
  const bool load = k.mode != SAVE_MODE;
  // Tested before the cursor moves, so cancel wins over other keys of the frame. The result is the
  // mode's way out: EXIT when loading, the CANCEL button when saving.
  if (pressed(CTL_CANCEL)) {
    play_menu_sound(gen[GEN_SFX_CANCEL]);
    return load ? EXIT : NEW_GAME;
  }
  move_cursor(k);
  if (!pressed(CTL_USE)) return STAY;
  if (k.cursor == EXIT) {
    play_menu_sound(gen[GEN_SFX_CANCEL]);
    return EXIT;
  }
  if (k.cursor == NEW_GAME) {
    play_menu_sound(gen[GEN_SFX_ACCEPT]);
    return NEW_GAME;
  }
  const bool present_slot = k.slots[k.cursor].present;
  // Loading needs a saved game in the slot. Saving to an empty slot goes ahead at once, and the
  // question comes up only over an existing game.
  const bool taken = load ? present_slot : (!present_slot || confirm_replace(k, k.cursor));
  if (!taken) {
    play_menu_sound(gen[GEN_SFX_CANCEL]);
    return STAY;
  }
  play_menu_sound(gen[GEN_SFX_ACCEPT]);
  // Kept plus one, so slot 0 is 1. save_slot_menu takes the one off again to place the cursor.
  last_save_slot = k.cursor + 1;
  return k.cursor;
}

// Every way out of save_slot_menu passes here, including those before the pages are open. Clearing
// the two keys keeps the press that closed the picker from acting in the caller.
void leave_picker(Picker& k) {
  close_modal_pages(k.pages);
  for (SlotPreview& s : k.slots) release_slot_preview(s);
  control_state[CTL_USE] = control_state[CTL_CANCEL] = 0;
}

}  // namespace

int save_slot_menu(int mode) {
  Picker k;
  // A mode that is neither SAVE_MODE nor LOAD_MODE_BLANK is taken as LOAD_MODE.
  k.mode = mode == SAVE_MODE ? SAVE_MODE : (mode == LOAD_MODE_BLANK ? LOAD_MODE_BLANK : LOAD_MODE);
  const bool load = k.mode != SAVE_MODE;
  bool any = false;
  for (int slot = 0; slot < PICKER_SLOTS; ++slot) {
    read_slot_preview(slot, k.slots[slot]);
    any = any || k.slots[slot].present;
  }
  // With nothing to load, the answer is a new game, and no picker is drawn.
  if (load && !any) {
    leave_picker(k);
    return NEW_GAME;
  }
  k.left = load ? read_global_string(52, "New Game", 10) : read_global_string(59, "CANCEL", 10);
  k.right = read_global_string(53, "Exit", 10);
  // When saving, the cursor starts on the last slot used. A last_save_slot of 0 gives -1, which
  // puts it on CANCEL.
  k.cursor = load ? 0 : std::clamp(last_save_slot - 1, NEW_GAME, PICKER_SLOTS - 1);
  // Without pages the picker answers as if it had been cancelled. The previews are already read by
  // now, so they must still be released.
  if (!open_modal_pages(k.pages)) {
    leave_picker(k);
    return load ? EXIT : NEW_GAME;
  }
  if (k.mode == LOAD_MODE_BLANK) {  // a blank page under the picker, not the picture shown
    page_clear(k.pages.backdrop, 0);
    page_copy(k.pages.backdrop, k.pages.screen);
  }
  if (k.mode != LOAD_MODE_BLANK) play_menu_sound(gen[GEN_SFX_ACCEPT]);
  int result = STAY;
  while (result == STAY) {
    frame_input(k);
    result = picker_keys(k);
    // Leaves before drawing, so no further frame is shown once a choice is made.
    if (result != STAY) break;
    draw_picker(k);
    present(k);
    // present has already counted this frame, so the fade comes once, after the second frame is
    // shown.
    if (k.mode == LOAD_MODE_BLANK && k.frames == 2) fade_in();
    dowait();
  }
  leave_picker(k);
  return result;
}
