/*
 * Gives the record buffer direct access to a video page's pixels through a hook.
 */
#include "gfx/record_pages.h"

#include "data/records.h"
#include "gfx/draw.h"
#include "gfx/frame.h"
#include "gfx/pages.h"

static bool record_page(int page, const char* routine, bool clip, RecordPage& out) {
  Frame* frame = page_frame(page, routine);
  if (!frame) return false;
  // Drawing may still be clipped to another page, so the clip is moved to this one.
  if (clip && clip_rect.frame != frame) clip_set_page(0, 0, 9999, 9999, page);
  out.image = frame->image;
  out.w = frame->w;
  out.h = frame->h;
  out.pitch = frame->pitch;
  return true;
}

void record_pages_install() { set_record_page_hook(record_page); }
