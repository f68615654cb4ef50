/*
 * Runs two debugging tools on live data. debug_word_editor takes over with its own loop, which
 * keeps time, reads keys and swaps pages until Esc, and it writes each change straight into the
 * caller's array. tag_debugger does one frame of work and returns, so its cursor and top row are
 * kept in globals between calls. A key acts when its state is above 1; a state above 0 is enough
 * for Ctrl to count as held.
 */
#include "game/debug_editors.h"

#include <algorithm>
#include <utility>

#include "data/bitset.h"
#include "data/debug_log.h"
#include "data/names.h"
#include "data/tags.h"
#include "data/uicolors.h"
#include "data/util.h"
#include "game/world/play_time.h"
#include "gfx/boxes.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/list_keys.h"
#include "gfx/pages.h"
#include "gfx/timing.h"

int tag_debugger_cursor = 0;
int tag_debugger_top = 0;

void debug_editors_reset() { tag_debugger_cursor = tag_debugger_top = 0; }

namespace {

constexpr int SC_MINUS = 12, SC_EQUALS = 13, SC_KP_MINUS = 74, SC_KP_PLUS = 78;
constexpr int LAST_DEBUG_TAG = 1999;
// The keys 0-9 and A-F toggle bits 0 to 15.
constexpr int BIT_KEYS[16] = {11, 2, 3, 4, 5, 6, 7, 8, 9, 10, 30, 48, 46, 32, 18, 33};

bool pressed(int key) { return key_state(key) > 1; }

void draw_word_editor(const std::string lines[3], int row, int tog) {
  text_draw_edged("DEBUG MODE", 120, 50, uicolors[13], draw_page);
  centerbox(160, 100, 140, 60, 1, draw_page);
  for (int i = 0; i < 3; ++i) {
    // tog flips between 0 and 1 each frame, so the selected row flickers between two neighbouring
    // colours.
    const int colour = i == row ? uicolors[UI_SELECTED + tog] : uicolors[UI_CAPTION];
    // Centres on x 160, taking 4 pixels as half a character. The 16 bits therefore start at 160 -
    // 64 = 96, the same x as the key legend, and each bit stands above its key.
    text_draw(lines[i], 160 - 4 * static_cast<int>(lines[i].size()), 80 + 10 * i, colour, draw_page);
  }
  text_draw("0123456789ABCDEF", 96, 110, uicolors[UI_SELECTED_DISABLED], draw_page);
}

}  // namespace

void debug_word_editor(std::span<int> array, const std::string& label) {
  if (array.empty()) {
    debug("debug_word_editor: empty array");
    return;
  }
  page_clear(draw_page, -1);
  page_clear(view_page, -1);
  const int last = static_cast<int>(array.size()) - 1;
  int index = 0, row = 0, tog = 0;
  poll_keys();
  for (;;) {
    setwait(tick_ms, 0);
    poll_keys();
    // This loop holds up the normal tick, so play time is counted here.
    update_playtime();
    tog ^= 1;
    if (pressed(SC_ESC)) break;
    if (pressed(SC_UP)) row = std::max(0, row - 1);
    if (pressed(SC_DOWN)) row = std::min(2, row + 1);
    // Bound before the index can move, which is harmless because row 0, the only row that moves
    // the index, does not write to the element.
    int& element = array[static_cast<size_t>(index)];
    if (row == 0) int_entry_keys(index, 0, last, SC_LEFT, SC_RIGHT);
    if (row == 1) int_entry_keys(element, -32768, 32767, SC_LEFT, SC_RIGHT);
    if (row == 2) {
      // The bits are not kept within the word's range: bit 15 of 0 gives 32768.
      for (int b = 0; b < 16; ++b)
        if (pressed(BIT_KEYS[b])) element ^= 1 << b;
    }
    // Read again through index, since row 0 may just have moved to another element.
    const int value = array[static_cast<size_t>(index)];
    std::string bits;
    // Bit 0 comes first, to match the legend: the value 5 shows as 1010000000000000.
    for (int b = 0; b < 16; ++b) bits += (value >> b) & 1 ? '1' : '0';
    const std::string lines[3] = {label + "(" + std::to_string(index) + ")", "value = " + std::to_string(value), bits};
    draw_word_editor(lines, row, tog);
    // The page just drawn becomes the visible one, and the page shown before is cleared for the
    // next frame.
    std::swap(view_page, draw_page);
    page_present(view_page);
    page_clear(draw_page, -1);
    dowait();
  }
}

void tag_debugger(int page) {
  int& cursor = tag_debugger_cursor;
  cursor = std::max(cursor, 0);
  const bool ctrl = key_state(SC_CTRL) > 0;
  if (pressed(SC_KP_MINUS) || pressed(SC_MINUS)) {
    if (ctrl)
      setbit(tag_bits, 0, cursor, 0);
    else
      cursor = std::max(0, cursor - 1);
  }
  if (pressed(SC_KP_PLUS) || pressed(SC_EQUALS)) {
    if (ctrl)
      setbit(tag_bits, 0, cursor, 1);
    else
      cursor = std::min(LAST_DEBUG_TAG, cursor + 1);
  }
  // Scrolls only as far as needed to keep the cursor within the five rows: with cursor 10 and top
  // 3 the range is 6 to 10, so top becomes 6 and the cursor sits on the last row.
  tag_debugger_top = clampint(tag_debugger_top, cursor - 4, cursor);
  checker_rect_page(0, 0, 208, 50, uicolors[14], page);
  for (int t = tag_debugger_top; t <= tag_debugger_top + 4; ++t) {
    const int y = 10 * (t - tag_debugger_top);
    const std::string name = t < 2 ? "Reserved Tag" : tag_name(t);
    const int colour = check_tag(t, 0) ? uicolors[UI_HIGHLIGHT] : uicolors[UI_DISABLED];
    text_draw_edged(std::to_string(t) + "  " + name, 16, y, colour, page);
    if (t == cursor) text_draw_edged("->", 0, y, uicolors[13], page);
  }
}
