// Keyboard, mouse and the polling thread: what the backend reports becomes the
// key table (read once per loop pass by poll_keys, with key repeat computed by
// key_state) and the mouse record; the polling thread samples keys and mouse
// buttons every 25 ms for backends that cannot report what happened between reads.
#pragma once

#include <atomic>
#include <mutex>

// Scancodes (PC set 1) that the input layer itself looks at.
enum Scancode {
  SC_ESC = 1, SC_1 = 2, SC_BACKSPACE = 14, SC_TAB = 15, SC_R = 19, SC_LBRACKET = 26, SC_RBRACKET = 27,
  SC_ENTER = 28, SC_CTRL = 29, SC_BACKQUOTE = 41, SC_LSHIFT = 42, SC_RSHIFT = 54, SC_ALT = 56,
  SC_SPACE = 57, SC_CAPSLOCK = 58, SC_F4 = 62, SC_NUMLOCK = 69, SC_SCROLLLOCK = 70, SC_UP = 72,
  SC_PAGEUP = 73, SC_LEFT = 75, SC_RIGHT = 77, SC_DOWN = 80, SC_PAGEDOWN = 81, SC_F12 = 88,
};
constexpr int KEY_CLOSE = -1;  // the key table's entry for a close request

// The key table, entries -1 to 127: bit 0 down now, bits 1 and 2 pressed since
// the previous poll; entry -1 is 1 when the window has been asked to close.
// Any other index reads a scratch entry that is cleared on every access.
struct KeyTable {
  int entries[129] = {};
  int scratch = 0;
  int& operator[](int key) {
    if (key < -1 || key > 127) return scratch = 0;
    return entries[key + 1];
  }
  int* keys() { return entries + 1; }  // entries 0 to 127
};
extern KeyTable key_table;
extern int key_hold_counts[128];
extern int key_repeat_delay, key_repeat_rate;
extern int arrow_repeat;
// Set by request_close from whichever thread sees the close button.
extern std::atomic<int> close_requested;
extern int polling_key_table[128];
extern int polling_buttons, polling_clicks;
extern std::atomic<int> polling_stop;
extern bool mouse_clip_active, mouse_clip_released;
extern int mouse_clip_rect[4];

// x and y in page pixels; buttons held (a button clicked since the last read
// counts as held); the new clicks. Bit 0 left, bit 1 right, bit 2 middle.
struct MouseInfo {
  int x = 0, y = 0, buttons = 0, clicks = 0;
};

// The key's bits in this poll with bit 1 also set on a repeat pulse; delay and
// rate 0 mean the defaults. Key -1 reads the close request; other keys outside 0..127 read 0.
int key_state(int key, int delay = 0, int rate = 0);
// Once per loop pass: reads the backend's keys; ends the program on a close
// request or a stop signal (status 0) and when the display failed (status 1).
void poll_keys();
// Between two polls, within a long stretch of work on the main thread (a script
// that runs on without waiting): reads the backend's window events, and ends
// the program as poll_keys does on a close request, a stop signal or a lost
// display. Only the key table's close entry may change.
void poll_stop_requests();
// Start-up (game): how poll_keys ends the program on a close request or a stop
// signal (status 0) and when the display failed (status 1); it must not return.
// Until it is set a close request only stays in the key table, and a stop
// signal or a lost display end the process through end_program.
using StopRequestHook = void (*)(int status);
void set_stop_request_hook(StopRequestHook on_stop);
// The key reads 0 for the rest of this poll, and held it reads without a new press until the delay.
void key_clear(int key);
// The terminate callback of the backends: the window's close request (any thread).
void request_close();
// Waits for a newly pressed key and returns its scancode; Ctrl, Alt and the
// Shifts count only when include_modifiers is -1.
int wait_key_press(int include_modifiers);
// Waits for a key or joystick button; returns the key's scancode (or a button code).
int wait_key_or_button();
// Sets the defaults of key_state's delay and rate.
void set_key_repeat(int delay, int rate);
// -1: a mouse is always there.
int mouse_available();
void mouse_hide();
// Shows the pointer and frees it, leaving the clip state of this module alone.
void mouse_show();
// Fills the record from the backend under the input mutex.
void mouse_read(MouseInfo& mouse);
void mouse_move(int x, int y);
// Confines the mouse to page pixels xmin..xmax, ymin..ymax; all -1 frees it.
void mouse_clip(int xmin, int xmax, int ymin, int ymax);

// Clears the key tables, the polling thread's stop flag and the click
// accumulators, and puts the key repeat back to its start.
void input_reset_state();
// The input mutex: guards backend calls and the polling thread's key and mouse state.
std::mutex& input_mutex();
// Starts and stops the polling thread (a stop waits until it has ended).
void polling_thread_start();
void polling_thread_stop();
// One cycle of the polling thread without its sleep (tests drive it by hand).
void polling_cycle();

extern "C" {
// The readers a polling backend gets in place of io_keybits and io_mousebits.
void default_io_keybits(int* keys);
void default_io_mousebits(int* x, int* y, int* wheel, int* buttons, int* clicks);
}
