// The page table and its operations.
#include "gfx/pages.h"

#include "data/debug_log.h"
#include "data/uicolors.h"
#include "gfx/draw.h"
#include "gfx/frame.h"

int view_page = 0;
int draw_page = 1;
std::vector<Frame*> video_pages;
// Whether the table holds a counted reference to the slot's frame; an
// uncounted frame belongs to whoever registered it and is never freed here.
std::vector<bool> page_counted;

Frame* page_frame(int page, const char* routine) {
  if (page < 0 || page >= static_cast<int>(video_pages.size()) || !video_pages[page]) {
    debug(std::string(routine) + ": invalid page " + std::to_string(page));
    return nullptr;
  }
  return video_pages[page];
}

static int page_store(Frame* frame, bool counted) {
  for (size_t i = 0; i < video_pages.size(); ++i)
    if (!video_pages[i]) {
      video_pages[i] = frame;
      page_counted[i] = counted;
      return static_cast<int>(i);
    }
  video_pages.push_back(frame);
  page_counted.push_back(counted);
  return static_cast<int>(video_pages.size()) - 1;
}

int page_register(Frame* frame) {
  if (!frame) {
    debug("page_register null ptr");
    return -1;
  }
  bool counted = frame->refcount != FRAME_NOT_COUNTED;
  if (counted) frame_addref(frame);
  return page_store(frame, counted);
}

int page_new(int w, int h) {
  Frame* f = frame_create(w, h, 1, true, false);
  if (!f) {
    debug("page_new: could not make a " + std::to_string(w) + "x" + std::to_string(h) + " page");
    return -1;
  }
  return page_store(f, true);
}

// Drops the table's hold on a slot's frame and empties the slot.
static void page_drop(int page) {
  Frame* f = video_pages[page];
  video_pages[page] = nullptr;
  if (page_counted[page])
    frame_release(f);
  else
    clip_forget_frame(f);
}

void page_free(int page) {
  if (page < 0 || page >= static_cast<int>(video_pages.size()) || !video_pages[page]) {
    debug("Tried to free unallocated/invalid page " + std::to_string(page));
    return;
  }
  if (video_pages[page] == clip_rect.frame) {
    clip_forget_frame(clip_rect.frame);
    if (page != 0 && !video_pages.empty() && video_pages[0]) clip_set_page(0, 0, 9999, 9999, 0);
  }
  page_drop(page);
}

void page_copy(int src, int dst) {
  Frame* s = page_frame(src, "page_copy");
  Frame* d = page_frame(dst, "page_copy");
  if (!s || !d) return;
  if (d != clip_rect.frame) clip_set_page(0, 0, 9999, 9999, dst);
  frame_blit(s, nullptr, 0, 0, 1, false, d);
}

void page_clear(int page, int colour) {
  Frame* f = page_frame(page, "page_clear");
  if (!f) return;
  if (colour == -1) colour = uicolors[0];
  frame_fill(f, colour);
}

// Called by graphics_stop: releases every page.
void pages_release_all() {
  for (size_t i = 0; i < video_pages.size(); ++i)
    if (video_pages[i]) page_drop(static_cast<int>(i));
}

// Called by graphics_start: slots 0 to 3 with blank 320 by 200 pages.
void pages_start() {
  pages_release_all();
  video_pages.assign(4, nullptr);
  page_counted.assign(4, true);
  for (int i = 0; i < 4; ++i) {
    video_pages[i] = frame_create(320, 200, 1, true, false);
    if (!video_pages[i]) debug("graphics_start: could not make page " + std::to_string(i));
  }
}

// Replaces a page's frame in its slot by a blank one of the given size.
bool page_replace(int page, int w, int h) {
  Frame* f = frame_create(w, h, 1, true, false);
  page_drop(page);
  if (!f) {
    debug("page_fit_window: could not make a " + std::to_string(w) + "x" + std::to_string(h) + " page");
    return false;
  }
  video_pages[page] = f;
  page_counted[page] = true;
  return true;
}
