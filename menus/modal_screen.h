// What every modal screen of the menus does around its own keys and drawing:
// the frozen picture of the screen it draws on, and one tick of its loop (the
// tick's pacing, the keys, where a closed window ends the program, and the
// play time, which goes on while the game's tick does not run).
#pragma once

// The page a modal screen draws on (a view onto the shown picture) and the
// copy of that picture it is put back from after each frame.
struct ModalPages {
  int screen = -1;
  int backdrop = -1;
};

// Freezes the shown picture: false (logged by the pages) when a page cannot
// be made, with nothing left open.
bool open_modal_pages(ModalPages& pages);
// Frees both pages; pages that were never made are skipped.
void close_modal_pages(ModalPages& pages);
// The start of a frame: the tick's deadline, the keys, the play time (unless
// told not to) and the controls.
void modal_frame_input(bool count_play_time = true);
// Shows the drawn frame and puts the backdrop back for the next one.
void present_modal_frame(const ModalPages& pages);
// Puts the backdrop back on the screen page: before drawing, for a screen
// whose last frame stays shown while a screen opened from it freezes that.
void restore_modal_backdrop(const ModalPages& pages);
// A control newly pressed or repeating this frame.
bool control_pressed(int control);
// Leaving a screen: the keys read again and controls 0..7 forgotten, so the
// key that closed it does nothing more.
void forget_modal_keys();
