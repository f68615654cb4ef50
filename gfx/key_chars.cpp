/*
 * Builds the scancode-to-character table from pairs of parallel strings, one pair for each
 * unbroken run of keys; each shifted string must be as long as its plain one.
 */
#include "gfx/key_chars.h"

#include <cstring>

int key_chars[56][4];

// Consecutive scancodes from first typing the characters of plain and shifted.
static void fill_keys(int first, const char* plain, const char* shifted) {
  for (int i = 0; plain[i]; ++i) {
    key_chars[first + i][0] = static_cast<unsigned char>(plain[i]);
    key_chars[first + i][1] = static_cast<unsigned char>(shifted[i]);
  }
}

void build_key_chars() {
  // Scancodes between the runs, such as 14, 15 and 42, keep this 0.
  std::memset(key_chars, 0, sizeof key_chars);
  fill_keys(2, "1234567890-=", "!@#$%^&*()_+");
  fill_keys(16, "qwertyuiop[]", "QWERTYUIOP{}");
  fill_keys(30, "asdfghjkl;'`", "ASDFGHJKL:\"~");
  fill_keys(43, "\\zxcvbnm,./", "|ZXCVBNM<>?");
}
