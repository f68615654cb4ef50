// The video pages: 8-bit frames by number, and their presentation.
#pragma once

#include <string>
#include <vector>

struct Frame;

// The page shown and the page drawn on.
extern int view_page;
extern int draw_page;

// The page table; an empty slot holds none. Slots are reused before it grows.
extern std::vector<Frame*> video_pages;
// The size pages are shown at, with the minimum size and the resize flags.
extern int window_w, window_h;
extern int window_min_w, window_min_h;
extern bool window_resizable;
extern bool follow_window;
// Draws the frames-per-second text on every presented page when on.
extern bool fps_display;

// Called once by main before anything is drawn: pages, backend, clip, caches, input.
void graphics_start();
// Stops the polling thread, closes the backend, releases the pages.
void graphics_stop();
// graphics_start's page step (slots 0 to 3 with blank 320 by 200 pages), and
// graphics_stop's release of every page; tests call them without a backend.
void pages_start();
void pages_release_all();
// Remembers the title and shows it in the window.
void window_title_set(const std::string& title);
// Shows a title in the window without remembering it.
void window_title_show(const std::string& title);
// The remembered window title.
const std::string& window_title();

// The frame of a page; none (logged with the routine's name) for a bad or empty page.
Frame* page_frame(int page, const char* routine);
// Puts a frame into the first empty slot (growing by one); -1 (logged) for none.
int page_register(Frame* frame);
// A new zeroed page of the size; -1 (logged) when it cannot be made.
int page_new(int w, int h);
// Frees a page; logs a bad or empty page number and does nothing.
void page_free(int page);
// Draws the source page onto the target at 0, 0, opaque, within the clip.
void page_copy(int src, int dst);
// Fills the page (-1: UI colour 0) and clears its mask.
void page_clear(int page, int colour);
// Shows a page through the backend (and a changed master palette with it).
void page_present(int page);
// Replaces the page by a blank one of the window size; -1 when replaced, 0 when it fitted.
int page_fit_window(int page);
// Turns resizing off, back to 320 by 200, and fits every page.
void window_reset_size();
// Turns resizing on with a minimum size (-1: 320, 200).
void window_allow_resize(int min_w, int min_h);
// Sets the window size, at least the minimum.
void window_set_size(int w, int h);
// The last frames-per-second text.
const std::string& fps_text();
// Starts the frames-per-second count anew from now (graphics_start, tests).
void fps_reset();
