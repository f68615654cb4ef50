/*
 * Applies one frame of typing to a string: Backspace first, then at most one new character, so a
 * full text can lose and gain one in the same frame.
 */
#include "game/default_controls.h"

#include "gfx/controls.h"
#include "gfx/input.h"

int text_entry_keys(std::string& text, int maxlen) {
  std::string old = text;
  if (key_state(SC_BACKSPACE) > 1 && !text.empty()) text.pop_back();
  int shift = key_state(SC_LSHIFT) > 0 || key_state(SC_RSHIFT) > 0 ? 1 : 0;
  if (static_cast<int>(text.size()) < maxlen) {
    if (key_state(SC_SPACE) > 1) {
      text += ' ';
    } else {
      for (int k = 2; k <= 53; ++k)
        if (key_state(k) > 1 && key_chars[k][shift] > 0) {
          text += static_cast<char>(key_chars[k][shift]);
          break;
        }
    }
  }
  // Compares the whole text, so deleting a letter and typing the same one again in one frame
  // counts as no change.
  return text != old ? -1 : 0;
}
