/*
 * Turns the key states of the current poll into changes of a caller's list cursor or integer. Both
 * are edited in place through references, then compared with their values on entry to report a
 * change. The clipboard is the only state kept between calls, and integer fields share it.
 */
#include "gfx/list_keys.h"

#include <cstdint>

#include "data/util.h"
#include "gfx/input.h"

int int_clipboard = 0;

void list_keys_reset() { int_clipboard = 0; }

namespace {

constexpr int SC_0 = 11, SC_MINUS = 12, SC_EQUALS = 13, SC_C = 46, SC_V = 47, SC_HOME = 71, SC_KP_MINUS = 74,
              SC_KP_PLUS = 78, SC_END = 79, SC_INSERT = 82, SC_DELETE = 83;

// Key 0 stands for no key, so a step key left at its default never fires.
bool pressed(int key) { return key != 0 && key_state(key) > 1; }
bool held(int key) { return key_state(key) > 0; }
bool shift_held() { return held(SC_LSHIFT) || held(SC_RSHIFT); }
// Back into int range after wide arithmetic.
int narrow(int64_t v) { return static_cast<int>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v); }

}  // namespace

int menu_cursor_keys(int& cursor, int& top, int first, int last, int page_size) {
  const int old_cursor = cursor, old_top = top;
  if (pressed(SC_UP)) cursor = wrapstep(cursor, first, last, -1);
  if (pressed(SC_DOWN)) cursor = wrapstep(cursor, first, last, 1);
  // Wide arithmetic: a page size from a record must not wrap the cursor around.
  if (pressed(SC_PAGEUP)) cursor = narrow(int64_t{cursor} - page_size);
  if (pressed(SC_PAGEDOWN)) cursor = narrow(int64_t{cursor} + page_size);
  if (pressed(SC_HOME)) cursor = first;
  if (pressed(SC_END)) cursor = last;
  cursor = minint(last, maxint(first, cursor));
  // With page size 10 and the cursor at 15, a top of 3 moves to 5 and a top of 20 to 15.
  top = clampint(top, narrow(int64_t{cursor} - page_size), cursor);
  return cursor != old_cursor || top != old_top ? 1 : 0;
}

int int_entry_keys(int& value, int min, int max, int less_key, int more_key) {
  const int old = value;
  if (pressed(more_key)) {
    value = wrapstep(value, min, max, 1);
  } else if (pressed(less_key)) {
    value = wrapstep(value, min, max, -1);
  } else {
    // The sign is held apart so that digits extend the magnitude: -12 and a typed 3 give 123, then
    // -123.
    int sign = value < 0 ? -1 : value > 0 ? 1 : 0;
    // Digits are appended in 64 bits and clamped below, so typing never overflows.
    int64_t v = value < 0 ? -int64_t{value} : value;
    if (pressed(SC_BACKSPACE)) v /= 10;
    for (int digit = 1; digit <= 9; ++digit)
      if (pressed(SC_1 + digit - 1)) v = v * 10 + digit;
    if (pressed(SC_0)) v *= 10;
    if (v > INT32_MAX) v = INT32_MAX;
    if (min < 0 && max > 0) {
      if (pressed(SC_MINUS) || pressed(SC_KP_MINUS)) sign = -sign;
      if ((pressed(SC_EQUALS) || pressed(SC_KP_PLUS)) && sign < 0) sign = 1;
    }
    // A range that ends at 0 takes typed digits as negative: in -99..0, typing 5 at 0 gives -5.
    if (min < 0 && (sign < 0 || max == 0)) v = -v;
    value = static_cast<int>(v);
    const bool ctrl = held(SC_CTRL);
    if ((ctrl && pressed(SC_INSERT)) || (shift_held() && held(SC_DELETE)) || (ctrl && pressed(SC_C)))
      int_clipboard = value;
    if ((shift_held() && pressed(SC_INSERT)) || (ctrl && pressed(SC_V))) value = int_clipboard;
  }
  // A pasted number may come from a field with another range: 500 pasted into 0..99 becomes 99.
  value = clampint(value, min, max);
  return value != old ? 1 : 0;
}

int confirm_key_pressed() { return key_state(SC_ENTER) > 1 || key_state(SC_SPACE) > 1 ? -1 : 0; }
