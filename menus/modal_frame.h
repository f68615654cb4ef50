// What every modal screen of the menus does around its own keys and drawing:
// the tick's pacing, the keys read (a closed window ends the program in
// poll_keys), the play time going on, and the frozen picture it draws over.
#pragma once

// A modal screen's pages: the frozen picture it draws on (a view of the shown
// page), and a copy that puts the picture back between frames.
struct ModalPages {
  int screen = -1;
  int backdrop = -1;
};

// When the screen opens: both pages, the copy taken from the shown picture,
// or, when blank, the picture cleared instead. False (nothing kept) when a
// page cannot be made.
bool modal_pages_open(ModalPages& pages, bool blank = false);
// Frees both pages.
void modal_pages_close(ModalPages& pages);
// Puts the frozen picture back on the screen page.
void modal_restore(const ModalPages& pages);
// Shows the drawn frame, then puts the frozen picture back for the next one.
void modal_present(const ModalPages& pages);
// The start of each tick: setwait with tick_ms, poll_keys, the play time
// (unless the screen stops it) and readcontrols.
void modal_tick_start(bool play_time = true);
