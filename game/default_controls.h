// The one-frame text-entry step over the typed-character table (the table is
// gfx/key_chars.h, the default key map the controls', gfx/controls.h).
#pragma once

#include <string>

#include "gfx/key_chars.h"

// Once per frame after poll_keys: Backspace, Space and the typing keys change
// the text (at most maxlen characters); -1 when the text changed, else 0.
int text_entry_keys(std::string& text, int maxlen);
