// Keyboard, mouse and the polling thread.
#pragma once

// Waits for a key or joystick button; returns the key's scancode (or a button code).
int wait_key_or_button();

#include <mutex>

// The terminate callback of the backends: the window's close request.
void request_close();
// Clears the key tables, the polling thread's stop flag and the click accumulators.
void input_reset_state();
// The input mutex: guards backend calls and the polling thread's key and mouse state.
std::mutex& input_mutex();
// Starts and stops the polling thread (a stop waits until it has ended).
void polling_thread_start();
void polling_thread_stop();
