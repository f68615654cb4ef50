// Rectangle and Text slices.
#include <algorithm>
#include <cstdint>

#include "data/debug_log.h"
#include "data/text_helpers.h"
#include "data/uicolors.h"
#include "gfx/boxes.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "slices/content_slice.h"
#include "slices/slice.h"
#include "slices/slice_layout.h"
#include "slices/slice_save.h"
#include "slices/slice_types.h"

const std::string TEXT_KEEP = std::string("\x01\xff", 2);

bool slice_check_type(Slice* sl, int type, const char* routine, const char* as_what) {
  if (!sl) {
    debug(std::string(routine) + " null ptr");
    return false;
  }
  if (sl->SliceType != type) {
    std::string msg = "Attempt to use " + SliceTypeName(sl) + " slice " + slice_address_text(sl) + as_what;
    slice_script_error(msg, 5);
    return false;
  }
  return true;
}

Slice* NewRectangleSlice(Slice* parent, const RectangleSliceData& data) {
  Slice* sl = new_content_slice(parent, data, SL_RECTANGLE, DrawRectangleSlice, DisposeRectangleSlice,
                                SaveRectangleSlice, LoadRectangleSlice);
  if (!sl) return nullptr;
  RectangleSliceData* d = static_cast<RectangleSliceData*>(sl->SliceData);
  d->Border = -1;
  d->Style = -1;
  return sl;
}

RectangleSliceData* GetRectangleSliceData(Slice* sl) {
  if (!sl) {
    debug("GetRectangleSliceData null ptr");
    return nullptr;
  }
  return static_cast<RectangleSliceData*>(sl->SliceData);
}

void DisposeRectangleSlice(Slice* sl) {
  if (!sl || !sl->SliceData) return;
  delete static_cast<RectangleSliceData*>(sl->SliceData);
  sl->SliceData = nullptr;
}

void ApplyRectangleStyle(RectangleSliceData& d) {
  int s = clamp_box_style(d.Style);
  d.BgCol = uicolor(UI_BOX_BACKGROUND0 + 2 * s);
  d.FgCol = uicolor(UI_BOX_EDGE0 + 2 * s);
  d.Border = s;
  d.StyleLoaded = -1;
}

void ChangeRectangleSlice(Slice* sl, int style, int bgcol, int fgcol, int border, int translucent) {
  if (!slice_check_type(sl, SL_RECTANGLE, "ChangeRectangleSlice", " as a rectangle")) return;
  RectangleSliceData* d = GetRectangleSliceData(sl);
  if (!d) return;
  // An explicit colour or border replaces the style's.
  auto drop_style = [d] {
    d->Style = -1;
    d->StyleLoaded = 0;
  };
  if (bgcol >= 0) {
    d->BgCol = bgcol;
    drop_style();
  }
  if (fgcol >= 0) {
    d->FgCol = fgcol;
    drop_style();
  }
  if (border >= -2) {
    d->Border = border;
    drop_style();
  }
  if (style >= -1) {
    // Styles index the fixed UI colour table, so one from package data is clamped.
    d->Style = style >= 0 ? clamp_box_style(style) : -1;
    d->StyleLoaded = 0;
  }
  if (translucent != -1) d->Translucent = translucent;
  if (d->Style >= 0 && !d->StyleLoaded) ApplyRectangleStyle(*d);
}

// A box's edges are cut to the page and a margin for the border pieces, so
// that a huge box costs no more than a full-page one and its far edges stay
// out of view. Cuts go in steps of the border's tiles (and an even number of
// rows for the translucent checks), so the visible part looks the same.
constexpr int64_t BOX_CUT_MARGIN = 32, BOX_CUT_STEP = 16;

static int64_t cut_near_edge(int64_t edge) {
  if (edge >= -BOX_CUT_MARGIN) return edge;
  return edge + (-BOX_CUT_MARGIN - edge) / BOX_CUT_STEP * BOX_CUT_STEP;
}

static int64_t cut_far_edge(int64_t edge, int64_t page_size) {
  const int64_t limit = page_size + BOX_CUT_MARGIN;
  if (edge <= limit) return edge;
  return edge - (edge - limit) / BOX_CUT_STEP * BOX_CUT_STEP;
}

void DrawRectangleSlice(Slice* sl, int page) {
  RectangleSliceData* d = static_cast<RectangleSliceData*>(sl->SliceData);
  if (!d) return;
  // A negative size draws nothing: the drawing routines would turn the box round.
  if (sl->Width < 0 || sl->Height < 0) return;
  Frame* target = page_frame(page, "DrawRectangleSlice");
  if (!target) return;
  if (d->Style >= 0 && !d->StyleLoaded) ApplyRectangleStyle(*d);
  const int64_t left = cut_near_edge(sl->ScreenX), top = cut_near_edge(sl->ScreenY);
  const int64_t right = cut_far_edge(int64_t{sl->ScreenX} + sl->Width, target->w);
  const int64_t bottom = cut_far_edge(int64_t{sl->ScreenY} + sl->Height, target->h);
  if (right < left || bottom < top) return;
  draw_edgebox(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top), d->BgCol, d->FgCol, page, d->Translucent, d->Border);
}

Slice* NewTextSlice(Slice* parent, const TextSliceData& data) {
  Slice* sl = new_content_slice(parent, data, SL_TEXT, DrawTextSlice, DisposeTextSlice, SaveTextSlice, LoadTextSlice);
  if (!sl) return nullptr;
  sl->Update = UpdateTextSliceSize;
  sl->Width = textwidthpx(data.Text);
  return sl;
}

TextSliceData* GetTextSliceData(Slice* sl) {
  if (!sl) {
    debug("GetTextSliceData null ptr");
    return nullptr;
  }
  return static_cast<TextSliceData*>(sl->SliceData);
}

void DisposeTextSlice(Slice* sl) {
  if (!sl || !sl->SliceData) return;
  delete static_cast<TextSliceData*>(sl->SliceData);
  sl->SliceData = nullptr;
}

void WrapTextSliceLines(Slice* sl, std::vector<std::string>& lines) {
  TextSliceData* d = static_cast<TextSliceData*>(sl->SliceData);
  if (!d) {
    lines.clear();
    return;
  }
  if (d->Wrap) {
    // A slice at X 313 or more would get no width at all: at least one
    // character goes on each line, so wrapping always ends.
    const int64_t chars = sl->Width >= 8 ? sl->Width / 8 : (int64_t{SLICE_SCREEN_W} - sl->X) / 8;
    splitstring(wordwrap(d->Text, static_cast<int>(std::clamp<int64_t>(chars, 1, SLICE_FAR)), "\n"), lines, "\n");
  } else {
    splitstring(d->Text, lines, "\n");
  }
  d->LineCount = static_cast<int32_t>(lines.size());
}

void UpdateTextSliceSize(Slice* sl) {
  TextSliceData* d = sl ? static_cast<TextSliceData*>(sl->SliceData) : nullptr;
  if (!d) return;
  static std::vector<std::string> lines;
  WrapTextSliceLines(sl, lines);
  int n = d->LineCount;
  if (d->LineLimit > 0) n = std::min(n, d->LineLimit);
  sl->Height = 10 * n;
  if (!d->Wrap) sl->Width = textwidthpx(d->Text);
}

void ChangeTextSlice(Slice* sl, const std::string& text, int col, int outline, int wrap, int bgcol) {
  if (!slice_check_type(sl, SL_TEXT, "ChangeTextSlice", " as text")) return;
  TextSliceData* d = GetTextSliceData(sl);
  if (!d) return;
  if (text != TEXT_KEEP) d->Text = text;
  if (col >= 0) d->Col = col;
  if (bgcol >= 0) d->BgCol = bgcol;
  if (outline >= -1) d->Outline = outline ? -1 : 0;
  if (wrap >= -1) d->Wrap = wrap ? -1 : 0;
  UpdateTextSliceSize(sl);
}

void DrawTextSlice(Slice* sl, int page) {
  TextSliceData* d = static_cast<TextSliceData*>(sl->SliceData);
  if (!d) return;
  // Kept between draws so the lines' storage is reused frame after frame.
  static std::vector<std::string> lines;
  WrapTextSliceLines(sl, lines);
  int colour = d->Col ? d->Col : uicolor(UI_TEXT);
  d->InsertTog ^= 1;
  int cursor = d->Outline ? 9 : 8;
  int line_count = static_cast<int>(lines.size());
  long last = line_count - 1;
  if (d->LineLimit != 0) last = std::min(last, static_cast<long>(d->FirstLine) + d->LineLimit - 1);
  int counted = 0;
  if (d->ShowInsert) {
    int upto = std::min(d->FirstLine - 1, line_count - 1);
    for (int i = 0; i <= upto; ++i) counted += static_cast<int>(lines[i].size()) + 1;
  }
  for (long i = d->FirstLine; i <= last; ++i) {
    if (i < 0) continue;  // a negative FirstLine names no line
    const std::string& line = lines[i];
    int len = static_cast<int>(line.size());
    int y = sl->ScreenY + 10 * (i - d->FirstLine);
    if (d->ShowInsert) {
      if (counted <= d->Insert && d->Insert <= counted + len)
        rectangle_page(sl->ScreenX + 8 * (d->Insert - counted), y, cursor, cursor,
                       uicolor(UI_HIGHLIGHT + d->InsertTog), page);
      counted += len + 1;
    }
    if (d->Outline) {
      text_draw_edged(line, sl->ScreenX, y, colour, page);
    } else {
      text_colour(colour, d->BgCol);
      text_draw(line, sl->ScreenX, y, page);
    }
  }
}
