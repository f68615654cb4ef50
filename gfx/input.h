// Keyboard, mouse and the polling thread.
#pragma once

// Waits for a key or joystick button; returns the key's scancode (or a button code).
int wait_key_or_button();
