// The text box being shown: its state between ticks.
#pragma once

#include "data/textbox.h"
#include "gfx/sprite_cache.h"

struct Slice;

struct TextboxState {
  int box_id = -1;          // the box shown, -1 none
  TextBox box;              // its loaded record
  int shown = 0;            // -1 while a box is on screen
  int fully_shown = 0;      // -1 once all its lines are revealed
  int choice = 0;           // the choice (0 or 1) under the cursor
  int choices_enabled = 0;  // the shown box offers two choices (box.ChoicesEnabled)
  int saved_song = -1;      // the song before the box's own music
  int lines_shown = 0;      // reveal counter, 0..7
  SpriteWithPalette portrait;  // released when the box closes
  Slice* box_slice = nullptr;  // root of the box's slices under the text-box layer
};
extern TextboxState textbox_state;
// The NPC that is talking is used_npc (game/world/npc_state.h).

// Empties the text-box state without effects: the portrait and the box's
// slices go, no NPC is in use. Also the module's reset at start-up, on leaving
// a package and at exit.
void clear_textbox();
// Deletes the box's slices from the text-box layer; box_slice becomes null.
void delete_textbox_slices(TextboxState& st);
