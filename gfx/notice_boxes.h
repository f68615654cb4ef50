// The boxes of the debug log: the fatal-error screen drawn for data/debug_log.h,
// and the notices that wait for a key.
#pragma once

#include <string>

// Start-up: gives the debug log its fatal-error screen (page 0, the game's
// master palette and UI colours, a key or button to answer, audio and graphics
// stopped on Esc).
void fatal_error_screen_install();
// Shows a text in a box on the shown page and waits for a key press.
void notice_box(const std::string& text);
// Logs the text, shows it boxed with "Press any key..." and waits for a key or button.
void press_any_key_box(const std::string& text);
