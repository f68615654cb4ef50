// The text box being shown: its state between ticks.
#pragma once

// The text-box module adds the loaded box record and its slice.
struct TextboxState {
  int box_id = -1;        // the box shown, -1 none
  int shown = 0;          // -1 while a box is on screen
  int fully_shown = 0;    // -1 once all its lines are revealed
  int choice = 0;         // the choice (0 or 1) under the cursor
  int choices_enabled = 0;  // the shown box offers two choices
  int saved_song = -1;
  int lines_shown = 0;
};
extern TextboxState textbox_state;

// Shows box n; n becomes the box actually shown.
void show_textbox(int& n);
// The use key on a fully shown box: applies its effects, shows the next or closes it.
void advance_textbox();
// Empties the text-box state without effects.
void clear_textbox();
