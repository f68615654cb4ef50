// The video pages: 320x200 8-bit frames by number, and their presentation.
#pragma once

// The page shown and the page drawn on.
extern int view_page;
extern int draw_page;

// Called once by main before anything is drawn: backend, pages, input.
void graphics_start();
// Stops the polling thread and closes the backend.
void graphics_stop();
// Shows a page through the backend (and a changed master palette with it).
void page_present(int page);
