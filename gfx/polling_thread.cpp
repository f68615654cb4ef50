// The input mutex and the polling thread that samples keys and mouse buttons
// every 25 ms for backends that cannot report what happened between reads.
#include <cstring>
#include <thread>

#include "gfx/backends/gfx_slots.h"
#include "gfx/input.h"
#include "platform/platform.h"

// Per key: bit 8 is set by the backend when the key is down in this poll, bit 1 means it was down
// in the last poll, and bits 6 mark a press not yet read.
int polling_key_table[128];
int polling_buttons = 0, polling_clicks = 0;
std::atomic<int> polling_stop{0};

static std::thread polling_thread;

std::mutex& input_mutex() {
  static std::mutex m;
  return m;
}

void input_reset_state() {
  for (int k = -1; k < 128; ++k) key_table[k] = 0;
  std::memset(key_hold_counts, 0, sizeof key_hold_counts);
  std::memset(polling_key_table, 0, sizeof polling_key_table);
  polling_stop = 0;
  polling_buttons = 0;
  polling_clicks = 0;
  close_requested = 0;
  arrow_repeat = -1;
  key_repeat_delay = 8;  // the start's repeat, whatever a screen set last
  key_repeat_rate = 1;
}

void polling_cycle() {
  std::lock_guard<std::mutex> lock(input_mutex());
  if (io_updatekeys) io_updatekeys(polling_key_table);
  // A new press goes from 8 to 14 to 7, and letting go leaves 6, so a tap that ends before the
  // next read is still reported.
  for (int& bits : polling_key_table) {
    if ((bits & 8) && !(bits & 1)) bits |= 6;
    bits = (bits & 6) | ((bits & 8) ? 1 : 0);
  }
  int x = 0, y = 0, wheel = 0, buttons = 0;
  if (io_getmouse) io_getmouse(&x, &y, &wheel, &buttons);
  polling_clicks |= buttons & ~polling_buttons;
  polling_buttons = buttons;
}

static void polling_loop() {
  while (!polling_stop) {
    polling_cycle();
    plat_sleep_ms(25);
  }
}

void polling_thread_start() {
  // Assigning to a thread that is still joinable would end the program.
  if (polling_thread.joinable()) return;
  polling_stop = 0;
  polling_thread = std::thread(polling_loop);
}

// The caller must not hold the input mutex, since the loop may need it to finish its last cycle
// before the join returns.
void polling_thread_stop() {
  polling_stop = 1;
  if (polling_thread.joinable()) polling_thread.join();
}

extern "C" void default_io_keybits(int* keys) {
  for (int k = 0; k < 128; ++k) {
    keys[k] = polling_key_table[k];
    // A press is reported once; bit 1 stays, so a key still held is not taken for a new press.
    polling_key_table[k] &= ~6;
  }
}

extern "C" void default_io_mousebits(int* x, int* y, int* wheel, int* buttons, int* clicks) {
  if (io_getmouse) io_getmouse(x, y, wheel, buttons);
  *clicks = (*buttons & ~polling_buttons) | polling_clicks;
  // Saved before the clicks are merged in, so a button already let go does not count as held.
  polling_buttons = *buttons;
  polling_clicks = 0;
  *buttons |= *clicks;
}
