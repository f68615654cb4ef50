// The typed-character table and the one-frame text-entry step (the default
// key map is the controls', gfx/controls.h).
#pragma once

#include <string>

// key_chars[scancode][0] plain, [1] with Shift; 0 types nothing.
extern int key_chars[56][4];

// Fills key_chars for scancodes 2 to 53.
void build_key_chars();
// Once per frame after poll_keys: Backspace, Space and the typing keys change
// the text (at most maxlen characters); -1 when the text changed, else 0.
int text_entry_keys(std::string& text, int maxlen);
