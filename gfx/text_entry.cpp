/*
 * Turns key states into typed text through a table indexed by scancode and Shift. The table must
 * be built first; until then only Space and Backspace have an effect.
 */
#include "gfx/text_entry.h"

#include <cstring>

#include "gfx/controls.h"
#include "gfx/input.h"

int key_chars[56][4];

// Consecutive scancodes from first typing the characters of plain and shifted.
static void fill_keys(int first, const char* plain, const char* shifted) {
  // Only the end of plain stops the loop, so shifted must be as long. From 16, i = 2 gives
  // scancode 18 the pair e and E.
  for (int i = 0; plain[i]; ++i) {
    key_chars[first + i][0] = static_cast<unsigned char>(plain[i]);
    key_chars[first + i][1] = static_cast<unsigned char>(shifted[i]);
  }
}

void build_key_chars() {
  std::memset(key_chars, 0, sizeof key_chars);
  fill_keys(2, "1234567890-=", "!@#$%^&*()_+");
  fill_keys(16, "qwertyuiop[]", "QWERTYUIOP{}");
  fill_keys(30, "asdfghjkl;'`", "ASDFGHJKL:\"~");
  fill_keys(43, "\\zxcvbnm,./", "|ZXCVBNM<>?");
}

int text_entry_keys(std::string& text, int maxlen) {
  std::string old = text;
  if (key_state(SC_BACKSPACE) > 1 && !text.empty()) text.pop_back();
  int shift = key_state(SC_LSHIFT) > 0 || key_state(SC_RSHIFT) > 0 ? 1 : 0;
  // Tested after Backspace, so a full text can lose and gain a character in one frame.
  if (static_cast<int>(text.size()) < maxlen) {
    if (key_state(SC_SPACE) > 1) {
      text += ' ';
    } else {
      for (int k = 2; k <= 53; ++k)
        if (key_state(k) > 1 && key_chars[k][shift] > 0) {
          text += static_cast<char>(key_chars[k][shift]);
          // One character a frame: the lowest scancode wins.
          break;
        }
    }
  }
  return text != old ? -1 : 0;
}
