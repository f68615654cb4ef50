/*
 * Draws menus and plain string lists onto a page. For a menu, the box is laid out first from the
 * captions and the page size and stored in the menu; the scroll bar and the text positions then
 * read it, so they are valid only after layout_menu_box. Both kinds of list take their visible
 * rows from a MenuState, where size is one less than the number of rows. Selected rows flash by
 * switching between two neighbouring colours on successive draws.
 */
#include "menus/menu_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "data/uicolors.h"
#include "gfx/audio/audio.h"
#include "gfx/boxes.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/pages.h"

namespace {

constexpr int CHAR_W = 8;
constexpr int ROW_H = 10;
constexpr int LIST_ROW_H = 8;
constexpr int VOLUME_STEP = 3;           // bar pixels per volume step

// Menu fields may hold any value a script wrote: sizes and positions are
// worked out in 64 bits and kept within a range no page comes near.
constexpr int64_t FAR = 1 << 24;
int to_int(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -FAR, FAR)); }

// The space between the box edge and the text on one side. The sum is made in 64 bits, so a huge
// Border from a script cannot overflow.
int64_t pad(const MenuDef& menu) { return int64_t{menu.Border} + 8; }

int64_t text_width(const std::string& text) { return CHAR_W * static_cast<int64_t>(text.size()); }

int round_even(double v) { return static_cast<int>(std::clamp<double>(std::nearbyint(v), -FAR, FAR)); }

void page_size(int page, int& w, int& h) {
  // The usual page size stands in when the page has no frame, so the layout still gets sensible
  // numbers.
  w = 320;
  h = 200;
  if (Frame* f = page_frame(page, "layout_menu_box")) {
    w = f->w;
    h = f->h;
  }
}

// Disabled is tested first, so a disabled item keeps its own colours even under the cursor. A menu
// that is not active shows no selection, and the menu's own TextColour applies only to plain
// items.
int caption_colour(const MenuDef& menu, const MenuState& state, const MenuDefItem& item, int index) {
  bool selected = state.active && index == state.cursor;
  if (item.Disabled) return uicolor(selected ? UI_SELECTED_DISABLED + state.tog : UI_DISABLED);
  if (selected) return uicolor(UI_SELECTED + state.tog);
  return menu.TextColour != 0 ? menu.TextColour : uicolor(UI_CAPTION);
}

// Toggled on each string list drawn, whichever list it is.
int string_list_flash = 0;

}  // namespace

// How far the box's left or top edge lies before the anchor point: half the size for 0 (centred),
// all of it for 1, nothing for other values.
int anchor_offset(int anchor, int size) {
  if (anchor == 0) return size / 2;
  if (anchor == 1) return size;
  return 0;
}

// Three shown items, the longest of 10 characters, with Border 0 give a box of 96 by 46, which
// centres on a 320 by 200 page at (112, 77). The box is sized before it is placed, since the
// anchors depend on the final size.
void layout_menu_box(MenuDef& menu, int page) {
  const int64_t p = pad(menu);
  int64_t w = 2 * p, h = 2 * p;
  for (const MenuDefItem* item : menu.Items) {
    // Hidden items count for the width but not for the height, so the box does not get narrower
    // when an item is hidden.
    w = std::max(w, text_width(menu_item_caption(*item, menu)) + 2 * p);
    if (!menu_item_hidden(*item)) h += ROW_H;
  }
  w = std::max(w, CHAR_W * int64_t{menu.MinChars} + 2 * p);
  int page_w, page_h;
  page_size(page, page_w, page_h);
  w = std::min<int64_t>(w, page_w);
  h = std::min<int64_t>(h, page_h);
  // Limits the height to MaxRows but does not stretch a shorter menu to it.
  if (menu.MaxRows > 0) h = std::min(h, ROW_H * int64_t{menu.MaxRows} + 2 * p);
  menu.BoxW = to_int(w);
  menu.BoxH = to_int(h);
  menu.BoxX = to_int(page_w / 2 + int64_t{menu.OffsetX} - anchor_offset(menu.AnchorX, menu.BoxW));
  menu.BoxY = to_int(page_h / 2 + int64_t{menu.OffsetY} - anchor_offset(menu.AnchorY, menu.BoxH));
}

// The row counts from the first one shown, not from the start of Items. Centring takes 4 pixels
// per character off the middle, half of a character's width.
void menu_item_text_position(const MenuDef& menu, const std::string& caption, int row, int& x, int& y) {
  const int64_t p = pad(menu);
  if (menu.Align == -1)
    x = to_int(menu.BoxX + p);
  else if (menu.Align == 1)
    x = to_int(menu.BoxX + menu.BoxW - p - text_width(caption));
  else
    x = round_even(menu.BoxX + menu.BoxW / 2.0 - 4.0 * static_cast<double>(caption.size()));
  y = to_int(menu.BoxY + p + ROW_H * int64_t{row});
}

void draw_scrollbar(const MenuState& state, const MenuRect& rect, int count, int boxstyle, int page) {
  if (count <= 0) return;
  // Nothing is drawn when all rows fit on the page, unless the list is scrolled past its start.
  if (state.top <= state.first && count <= int64_t{state.size} + 1) return;
  const int x = rect.x + rect.w - 6;
  const double track = rect.h - 4;
  rectangle_page(x, rect.y + 2, 4, rect.h - 4, uicolor(UI_BACKGROUND), page);
  // The thumb is to the track as the page is to the list: for 40 rows, 20 of them shown, top 10
  // below first and a rectangle 104 high, it starts 25 pixels down the track and is 50 high.
  int thumb_y = rect.y + 2 + round_even(track / count * (static_cast<double>(state.top) - state.first));
  int thumb_h = round_even(track / count * (static_cast<double>(state.size) + 1));
  rectangle_page(x, thumb_y, 4, thumb_h, uicolor(UI_BOX_EDGE0 + 2 * clamp_box_style(boxstyle)), page);
}

// Both ends of the range count, so an empty list with first 0 and last -1 gives 0 and no bar.
void draw_list_scrollbar(const MenuState& state, const MenuRect& rect, int boxstyle, int page) {
  draw_scrollbar(state, rect, to_int(int64_t{state.last} - state.first + 1), boxstyle, page);
}

void draw_menu_scrollbar(const MenuState& state, const MenuDef& menu, int page) {
  draw_list_scrollbar(state, {menu.BoxX, menu.BoxY, menu.BoxW, menu.BoxH}, menu.BoxStyle, page);
}

// The layout is redone on each draw, so changed captions or fields take effect without a separate
// call.
void draw_menu(MenuDef& menu, MenuState& state, int page) {
  layout_menu_box(menu, page);
  if (!menu.NoBox)
    edgeboxstyle(menu.BoxX, menu.BoxY, menu.BoxW, menu.BoxH, menu.BoxStyle, page, menu.Translucent != 0, false);
  if (!menu.NoScrollbar) draw_menu_scrollbar(state, menu, page);
  state.tog ^= 1;
  // Rows past the last item show nothing, however large the page.
  const int64_t rows = std::min<int64_t>(state.size, static_cast<int64_t>(menu.Items.size()) - state.top);
  for (int row = 0; row <= rows; ++row) {
    const int64_t index = int64_t{state.top} + row;
    // A script may leave top negative; those rows stay blank instead of reading outside Items.
    if (index < 0 || index >= static_cast<int64_t>(menu.Items.size())) continue;
    const MenuDefItem& item = *menu.Items[static_cast<size_t>(index)];
    if (menu_item_hidden(item)) continue;
    const int colour = caption_colour(menu, state, item, static_cast<int>(index));
    const std::string caption = menu_item_caption(item, menu);
    int x, y;
    menu_item_text_position(menu, caption, row, x, y);
    // The volume item's bar goes down before the caption, so the text lies on top of it.
    if (item.Type == MI_SPECIAL && item.Subtype == SPECIAL_VOLUME)
      edgeboxstyle(x, y, VOLUME_STEP * music_volume, ROW_H, menu.BoxStyle, page, false, true);
    text_draw_edged(caption, x, y, colour, page);
  }
}

void draw_string_list(const std::vector<std::string>& strings, const MenuState& state, int x, int y, int page,
                      bool edged, bool no_highlight, int max_length) {
  string_list_flash ^= 1;
  const int highlighted = no_highlight ? -1 : state.cursor;
  // The end is included: top 0 and size 9 show rows 0 to 9. The strings' own count is checked as
  // well in the loop, since last may exceed it.
  const int64_t end = std::min<int64_t>(int64_t{state.top} + state.size, state.last);
  for (int64_t i = std::max(state.top, 0); i <= end && i < static_cast<int64_t>(strings.size()); ++i) {
    std::string text = strings[static_cast<size_t>(i)];
    int colour = uicolor(UI_CAPTION);
    // Only the highlighted row is cut, and it keeps its end: "Inventory" with a limit of 5 shows
    // "ntory". A negative limit means no cut.
    if (i == highlighted) {
      colour = uicolor(UI_SELECTED + string_list_flash);
      if (max_length >= 0 && static_cast<int>(text.size()) > max_length)
        text = text.substr(text.size() - static_cast<size_t>(max_length));
    }
    const int ty = to_int(y + LIST_ROW_H * (i - state.top));
    if (edged) {
      text_draw_edged(text, x, ty, colour, page);
    } else {
      // text_draw takes no colour itself, so it has to be set just before; the edged variant gets
      // it as an argument.
      text_colour(colour, 0);
      text_draw(text, x, ty, page);
    }
  }
}
