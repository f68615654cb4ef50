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
// The NPC that is talking is used_npc (game/npc_use.h).

// Shows box n; n becomes the box actually shown. False when an instead
// condition started a script or led round in a loop: nothing was shown.
bool show_textbox(int& n);
// The use key on a fully shown box (and menus and scripts): applies its closing
// effects in their fixed order, then shows the next box or closes this one.
void advance_textbox();
// The box's hero effects: a hero joins or leaves (never the last one), moves
// between the active party and the reserve, is locked or unlocked.
void textbox_hero_effects(const TextBox& box);
// Empties the text-box state without effects: the portrait and the box's
// slices go, no NPC is in use. Also the module's reset at start-up, on leaving
// a package and at exit.
void clear_textbox();
