// Frame records, reference counts, views and copies.
#include "gfx/frame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "data/debug_log.h"
#include "gfx/draw.h"
#include "gfx/sprite_cache.h"
#include "gfx/spriteset.h"

// Gives the frame its own planes; false when memory runs out.
static bool frame_alloc_planes(Frame& f, int w, int h, bool zeroed, bool with_mask) {
  (void)zeroed;  // vectors always start zeroed
  try {
    // Widened before multiplying, so a large size does not overflow int.
    size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    f.image_store.assign(n, 0);
    if (with_mask) f.mask_store.assign(n, 0);
  } catch (const std::exception&) {
    // A failed mask also drops the image already allocated, so the frame never keeps half its
    // planes.
    f.image_store = {};
    f.mask_store = {};
    return false;
  }
  f.w = w;
  f.h = h;
  f.pitch = w;
  // These point into the vectors' storage, so resizing a store would leave them dangling.
  f.image = f.image_store.data();
  f.mask = with_mask ? f.mask_store.data() : nullptr;
  return true;
}

// Makes count frames of one size in a single allocation and returns the first. A zero width or
// height is accepted; negative sizes and counts below 1 are logged and give null.
Frame* frame_create(int w, int h, int count, bool zeroed, bool with_mask) {
  if (w < 0 || h < 0 || count < 1) {
    debug("frame_create: invalid size " + std::to_string(w) + "x" + std::to_string(h) + "x" +
          std::to_string(count));
    return nullptr;
  }
  Frame* arr = new (std::nothrow) Frame[count];
  if (!arr) {
    debug("Could not create sprite frames, no memory");
    return nullptr;
  }
  for (int i = 0; i < count; ++i) {
    Frame& f = arr[i];
    f.arraylen = count;
    // Elements after the first live inside its allocation. The flag makes frame_release and
    // frame_free refuse them, since only the first may go to delete[].
    if (i > 0) f.flags |= FRAME_ARRAYELEM;
    if (!frame_alloc_planes(f, w, h, zeroed, with_mask)) {
      debug("Could not allocate sprite frames, no memory");
      delete[] arr;
      return nullptr;
    }
  }
  return arr;
}

// Makes a window onto the frame's pixels without copying them, trimmed to its bounds. On a frame
// 20 wide, x = -3 with w = 10 becomes x = 0, w = 7, and x = 15 with w = 10 is cut to w = 5.
Frame* frame_make_view(Frame* frame, int x, int y, int w, int h) {
  if (!frame) {
    debug("frame_make_view null ptr");
    return nullptr;
  }
  Frame* view = new (std::nothrow) Frame[1];
  if (!view) {
    debug("Could not create sprite view, no memory");
    return nullptr;
  }
  if (x < 0) {
    w += x;
    x = 0;
  }
  if (y < 0) {
    h += y;
    y = 0;
  }
  w = std::min(w, frame->w - x);
  h = std::min(h, frame->h - y);
  // A window wholly outside becomes a 0 by 0 view at the origin, not null, so its pointers stay
  // within the parent's planes.
  if (x >= frame->w || y >= frame->h || w <= 0 || h <= 0) {
    x = y = w = h = 0;
  }
  // A view of a view refers to the underlying frame directly, so the view in between can be
  // released first.
  Frame* base = (frame->flags & FRAME_VIEW) ? frame->base : frame;
  view->w = w;
  view->h = h;
  view->pitch = frame->pitch;
  // The offset is relative to the frame passed in, whose image pointer already includes its own
  // start if it is a view.
  size_t start = static_cast<size_t>(y) * frame->pitch + x;
  view->image = frame->image ? frame->image + start : nullptr;
  view->mask = frame->mask ? frame->mask + start : nullptr;
  view->flags = FRAME_VIEW;
  view->base = base;
  if (base && base->refcount != FRAME_NOT_COUNTED) {
    ++base->refcount;
    // Remembers that a reference was taken, so frame_free_view gives back exactly that and nothing
    // for an uncounted base.
    view->base_counted = true;
  }
  return view;
}

Frame* frame_addref(Frame* frame) {
  if (!frame) return nullptr;
  if (frame->refcount == FRAME_NOT_COUNTED) {
    debug("tried to reference a non-refcounted sprite!");
    return frame;
  }
  ++frame->refcount;
  return frame;
}

// Frees a view's own record, giving back the reference it holds on its base.
static void frame_free_view(Frame* view) {
  if (view->base_counted) frame_release(view->base);
  // Done before the delete, because text drawing compares clip_rect.frame by address and a new
  // frame could land on the same one.
  clip_forget_frame(view);
  delete[] view;
}

// Gives up one reference and clears the caller's pointer, freeing the frame when no user is left.
// An uncounted frame goes at the first release.
void frame_release(Frame*& frame) {
  if (!frame) return;
  Frame* f = frame;
  if (f->refcount != FRAME_NOT_COUNTED) {
    --f->refcount;
    if (f->refcount < 0) debug(frame_describe(f) + " has refcount " + std::to_string(f->refcount));
  }
  // The cache's own reference is left out of the count: a cached frame going from 2 to 1 has no
  // users left, while an uncached one at 1 still has one.
  int cached = (f->flags & FRAME_CACHED) ? 1 : 0;
  if (f->refcount == FRAME_NOT_COUNTED || f->refcount - cached <= 0) {
    if (f->flags & FRAME_ARRAYELEM) {
      debug("arrayelem with refcount = " + std::to_string(f->refcount));
      // Returns before the pointer is cleared, so the caller still holds the element.
      return;
    }
    if (f->flags & FRAME_VIEW) {
      frame_free_view(f);
    } else {
      for (int i = 1; i < f->arraylen; ++i)
        if (f[i].refcount != 1) debug(frame_describe(&f[i]) + " array elem freed with bad refcount");
      // A cached frame is handed to the cache, which owns it, instead of being freed here.
      if (cached)
        sprite_cache_unreferenced(f->cacheentry);
      else
        frame_free(f);
    }
  }
  frame = nullptr;
}

// Frees the frame and its whole array whatever the reference count is; callers sharing a frame go
// through frame_release.
void frame_free(Frame* frame) {
  if (!frame) return;
  if (frame->flags & FRAME_ARRAYELEM) {
    debug("can't free arrayelem!");
    return;
  }
  if (frame->flags & FRAME_VIEW) {
    frame_free_view(frame);
    return;
  }
  for (int i = 0; i < frame->arraylen; ++i) {
    Frame& f = frame[i];
    clip_forget_frame(&f);
    f.image_store = {};
    f.mask_store = {};
    f.image = f.mask = nullptr;
    f.refcount = FRAME_FREED;
  }
  if (frame->spriteset) {
    SpriteSet* set = frame->spriteset;
    // Detached before the call, so spriteset_free finds no link back to the set from this frame.
    frame->spriteset = nullptr;
    spriteset_free(set);
  }
  delete[] frame;
}

// Copies w bytes of each of h rows between planes of different pitches.
static void copy_rows(uint8_t* dst, int dpitch, const uint8_t* src, int spitch, int w, int h) {
  // A negative size would turn into a huge unsigned length in memcpy.
  if (w <= 0 || h <= 0) return;
  // One block copy is right only when neither plane has bytes between its rows; a view's rows are
  // separated by pixels of its base.
  if (dpitch == w && spitch == w) {
    std::memcpy(dst, src, static_cast<size_t>(w) * h);
    return;
  }
  for (int y = 0; y < h; ++y) std::memcpy(dst + static_cast<size_t>(y) * dpitch, src + static_cast<size_t>(y) * spitch, w);
}

// The copy has planes of its own with pitch equal to width, even when the source is a view. A
// blank copy keeps only the size and the presence of a mask.
Frame* frame_copy_new(const Frame* frame, bool blank, bool with_mask) {
  if (!frame) return nullptr;
  bool mask = frame->mask || with_mask;
  Frame* out = frame_create(frame->w, frame->h, 1, true, mask);
  if (!out) return nullptr;
  if (!blank) {
    copy_rows(out->image, out->pitch, frame->image, frame->pitch, frame->w, frame->h);
    if (frame->mask)
      copy_rows(out->mask, out->pitch, frame->mask, frame->pitch, frame->w, frame->h);
    else if (with_mask)
      copy_rows(out->mask, out->pitch, out->image, out->pitch, frame->w, frame->h);
  }
  return out;
}

static void flip_plane_h(uint8_t* plane, int w, int h, int pitch) {
  for (int y = 0; y < h; ++y) std::reverse(plane + static_cast<size_t>(y) * pitch, plane + static_cast<size_t>(y) * pitch + w);
}

// Swaps row y with row h-1-y up to the middle. With h = 5 the pairs are 0 and 4, 1 and 3, and row
// 2 stays.
static void flip_plane_v(uint8_t* plane, int w, int h, int pitch) {
  for (int y = 0; y < h / 2; ++y)
    std::swap_ranges(plane + static_cast<size_t>(y) * pitch, plane + static_cast<size_t>(y) * pitch + w,
                     plane + static_cast<size_t>(h - 1 - y) * pitch);
}

void frame_flip_h(Frame* frame) {
  if (!frame) return;
  // The flip is done in place, so it is refused while another holder would see its pixels change.
  // A cached frame with one user already counts 2.
  if (frame->refcount >= 2) {
    debug("illegal hflip on " + frame_describe(frame));
    return;
  }
  flip_plane_h(frame->image, frame->w, frame->h, frame->pitch);
  if (frame->mask) flip_plane_h(frame->mask, frame->w, frame->h, frame->pitch);
}

void frame_flip_v(Frame* frame) {
  if (!frame) return;
  if (frame->refcount >= 2) {
    debug("illegal vflip on " + frame_describe(frame));
    return;
  }
  flip_plane_v(frame->image, frame->w, frame->h, frame->pitch);
  if (frame->mask) flip_plane_v(frame->mask, frame->w, frame->h, frame->pitch);
}

static void fill_plane(uint8_t* plane, int w, int h, int pitch, uint8_t value) {
  if (w <= 0 || h <= 0) return;
  // Only a plane without gaps is filled in one go; otherwise the fill goes row by row and leaves
  // the pixels beside a view alone.
  if (pitch == w) {
    std::memset(plane, value, static_cast<size_t>(w) * h);
    return;
  }
  for (int y = 0; y < h; ++y) std::memset(plane + static_cast<size_t>(y) * pitch, value, w);
}

void frame_fill(Frame* frame, int colour) {
  if (!frame) return;
  fill_plane(frame->image, frame->w, frame->h, frame->pitch, static_cast<uint8_t>(colour));
  // The mask is cleared to 0 whatever the colour is.
  if (frame->mask) fill_plane(frame->mask, frame->w, frame->h, frame->pitch, 0);
}

static std::string hex_address(const void* p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(p)));
  return buf;
}

std::string frame_describe(const Frame* frame) {
  if (!frame) return "'(null)'";
  std::string s = "'(0x" + hex_address(frame) + ") " + std::to_string(frame->arraylen) + "x" +
                  std::to_string(frame->w) + "x" + std::to_string(frame->h) +
                  " img=0x" + hex_address(frame->image) + " msk=0x" + hex_address(frame->mask) +
                  " pitch=" + std::to_string(frame->pitch) +
                  " cached=" + std::to_string((frame->flags & FRAME_CACHED) ? 1 : 0) +
                  " aelem=" + std::to_string((frame->flags & FRAME_ARRAYELEM) ? 1 : 0) +
                  " view=" + std::to_string((frame->flags & FRAME_VIEW) ? 1 : 0) +
                  " base=0x" + hex_address(frame->base) + " refc=" + std::to_string(frame->refcount) + "' ";
  if (frame->spriteset) s += spriteset_describe(frame->spriteset);
  return s;
}

// Returns -1 for a usable frame and 0 for null or a bad one, so the result works as a truth value.
// A pitch below the width counts as bad because rows would overlap.
int frame_validate(Frame* frame) {
  if (!frame) return 0;
  auto bad_addr = [](const void* p) {
    uintptr_t a = reinterpret_cast<uintptr_t>(p);
    return a == 0xBAADF00Du || a == 0xFEEEFEEEu;
  };
  bool bad = (frame->refcount <= 0 && frame->refcount != FRAME_NOT_COUNTED) || frame->refcount > 100000 ||
             frame->w < 0 || frame->h < 0 || frame->pitch < frame->w || !frame->image ||
             bad_addr(frame->image) || bad_addr(frame->mask);
  if (!bad) return -1;
  debug("Invalid sprite " + frame_describe(frame));
  // Comes after the description is logged, which still reads the frame.
  if ((frame->flags & FRAME_CACHED) && frame->cacheentry) sprite_cache_free_entry(frame->cacheentry);
  return 0;
}

// Turns a frame 90 degrees; left: (x, y) -> (y, w-1-x); right: (x, y) -> (h-1-y, x).
static Frame* frame_rotate(const Frame* frame, bool left) {
  if (!frame) return nullptr;
  // Width and height trade places, and a mask is made only if the source has one.
  Frame* out = frame_create(frame->h, frame->w, 1, true, frame->mask != nullptr);
  if (!out) return nullptr;
  for (int y = 0; y < frame->h; ++y)
    for (int x = 0; x < frame->w; ++x) {
      // In a frame 3 wide and 2 high, pixel (2, 0) goes to (0, 0) when turned left and to (1, 2)
      // when turned right.
      int nx = left ? y : frame->h - 1 - y;
      int ny = left ? frame->w - 1 - x : x;
      // Each side uses its own pitch, as the source may be a view with longer rows.
      size_t s = static_cast<size_t>(y) * frame->pitch + x;
      size_t d = static_cast<size_t>(ny) * out->pitch + nx;
      out->image[d] = frame->image[s];
      if (frame->mask) out->mask[d] = frame->mask[s];
    }
  return out;
}

Frame* frame_rotate_left(const Frame* frame) { return frame_rotate(frame, true); }
Frame* frame_rotate_right(const Frame* frame) { return frame_rotate(frame, false); }
