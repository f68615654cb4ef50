// The key table, key repeat, poll_keys and the blocking key waits.
#include "gfx/input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/debug_log.h"
#include "gfx/backends/backend.h"
#include "gfx/backends/x_guard.h"
#include "gfx/bmp.h"
#include "gfx/pages.h"
#include "gfx/timing.h"
#include "platform/platform.h"

KeyTable key_table;
// Polls for which each key has been down: 1 at a new press, 0 when up.
int key_hold_counts[128];
int key_repeat_delay = 8, key_repeat_rate = 1;
// -1 until an arrow held past its delay is read in this poll; then that arrow's pulse, 0 or 2,
// which the other arrows share.
int arrow_repeat = -1;
std::atomic<int> close_requested{0};

static StopRequestHook stop_request_hook = nullptr;

void set_stop_request_hook(StopRequestHook on_stop) { stop_request_hook = on_stop; }

static void stop_requested(int status) {
  if (stop_request_hook) stop_request_hook(status);
  end_program(status);
}

static bool is_arrow(int key) { return key == SC_UP || key == SC_DOWN || key == SC_LEFT || key == SC_RIGHT; }

// Adds bit 1 to the table's bits when the hold count hits a pulse: with delay 8 and rate 3 that is
// at counts 9, 12 and 15. Num Lock and Caps Lock do not repeat.
int key_state(int key, int delay, int rate) {
  int result = key_table[key];
  if (key < 0 || key > 127) return result;
  if (delay == 0) delay = key_repeat_delay;
  if (rate == 0) rate = key_repeat_rate;
  // All four arrows pulse together within one poll.
  if (is_arrow(key) && arrow_repeat != -1) return (result & 5) | (result > 0 ? arrow_repeat : 0);
  if (key_hold_counts[key] < delay) return result;
  if (key != SC_NUMLOCK && key != SC_CAPSLOCK && rate != 0 && (key_hold_counts[key] - delay - 1) % rate == 0)
    result |= 2;
  if (is_arrow(key)) arrow_repeat = result & 2;
  return result;
}

// The window-size debug keys: Shift + 1 held with the brackets and R.
static void window_size_keys() {
  bool shift = key_table[SC_LSHIFT] > 0 || key_table[SC_RSHIFT] > 0;
  if (!shift || key_table[SC_1] <= 0) return;
  if (window_resizable) {
    // A value above 1 means a new press or a repeat pulse; a key that is merely held reads 1.
    if (key_state(SC_RBRACKET) > 1) window_set_size(window_w + 10, window_h + 10);
    if (key_state(SC_LBRACKET) > 1) window_set_size(window_w - 10, window_h - 10);
  }
  if (key_state(SC_R) > 1) {
    window_resizable = !window_resizable;
    if (gfx_setresizable) gfx_setresizable(window_resizable ? 1 : 0);
    if (!follow_window) {
      follow_window = true;
    } else {
      follow_window = false;
      window_reset_size();
    }
  }
}

// A lost display, a stop signal or a close request in the key table end the program.
static void end_on_stop_requests(const char* routine) {
  if (x_display_failed()) {
    debug(std::string(routine) + ": " + x_failure_text());
    std::fprintf(stderr, "%s\n", x_failure_text().c_str());
    stop_requested(1);
  }
  if (int sig = plat_stop_signal()) {
    debug_minor(std::string(routine) + ": asked to stop by signal " + std::to_string(sig));
    stop_requested(0);
  }
  if (key_table[KEY_CLOSE] && stop_request_hook) stop_request_hook(0);
}

void poll_keys() {
  {
    // Held for the backend read alone, because the polling thread works on the same key state.
    std::lock_guard<std::mutex> lock(input_mutex());
    if (io_keybits) io_keybits(key_table.keys());
  }
  for (int k = 0; k < 128; ++k) {
    int bits = key_table[k];
    // A new press restarts the count even when the key was let go and pressed again between two
    // polls.
    if ((bits & 4) || !(bits & 1)) key_hold_counts[k] = 0;
    if (bits & 1) ++key_hold_counts[k];
  }
  // The exchange reads and clears the flag in one step, so a request arriving from another thread
  // meanwhile is not lost.
  if (close_requested.exchange(0)) key_table[KEY_CLOSE] = 1;
  if (key_table[SC_PAGEUP] > 0 && key_table[SC_PAGEDOWN] > 0 && key_table[SC_ESC] > 1) key_table[KEY_CLOSE] = 1;
  end_on_stop_requests("poll_keys");
  screenshot_save();
  // Forgets the last poll's arrow pulse, so that the first key_state on a held arrow works it out
  // from the new hold counts.
  arrow_repeat = -1;
  if (key_table[SC_CTRL] > 0 && (key_table[SC_BACKQUOTE] & 4)) fps_display = !fps_display;
  window_size_keys();
  if (mouse_clip_active && key_state(SC_SCROLLLOCK) > 1) {
    // Hides the press from the rest of this poll. The flags are set after mouse_clip, which may
    // clear mouse_clip_active; with both true, mouse_read puts the rectangle back at the next
    // click.
    key_clear(SC_SCROLLLOCK);
    mouse_clip(-1, -1, -1, -1);
    mouse_clip_active = true;
    mouse_clip_released = true;
  }
}

void poll_stop_requests() {
  if (io_pollkeyevents) io_pollkeyevents();
  if (close_requested.exchange(0)) key_table[KEY_CLOSE] = 1;
  end_on_stop_requests("poll_stop_requests");
}

void key_clear(int key) {
  key_table[key] = 0;
  // Counts as a press just made: a key still held goes on to 2 at the next poll and must reach the
  // delay again before it pulses.
  if (key >= 0 && key <= 127) key_hold_counts[key] = 1;
}

void request_close() { close_requested = 1; }

static bool is_modifier(int key) {
  return key == SC_CTRL || key == SC_ALT || key == SC_LSHIFT || key == SC_RSHIFT;
}

int wait_key_press(int include_modifiers) {
  // Takes up presses made before the call, so that they do not end the wait.
  poll_keys();
  for (;;) {
    setwait(100, 0);
    if (io_pollkeyevents) io_pollkeyevents();
    poll_keys();
    for (int k = 1; k < 128; ++k) {
      if (include_modifiers != -1 && is_modifier(k)) continue;
      if (key_state(k) > 1) return k;
    }
    dowait();
  }
}

int wait_key_or_button() {
  // The joystick is ignored for the first three passes, which gives a button still down from
  // before time to be let go.
  int idle = 3, result = 0;
  poll_keys();
  while (result == 0) {
    setwait(50, 0);
    if (io_pollkeyevents) io_pollkeyevents();
    poll_keys();
    for (int k = 1; k < 128; ++k)
      if (key_state(k) > 1) {
        result = k;
        break;
      }
    if (result) break;
    if (idle > 0) {
      --idle;
    } else if (io_readjoysane) {
      // Button n returns 127 + n, above the scancodes: button 1 gives 128 and button 16 gives 143.
      // The loop counts down, so the lowest of several buttons wins.
      int buttons = 0, x = 0, y = 0;
      if (io_readjoysane(0, &buttons, &x, &y))
        for (int n = 16; n >= 1; --n)
          if (buttons & (1 << (n - 1))) result = 127 + n;
    }
    dowait();
  }
  plat_sleep_ms(25);
  return result;
}

void set_key_repeat(int delay, int rate) {
  key_repeat_delay = delay;
  key_repeat_rate = rate;
}
