// The default key map, the typed-character table and text entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/text_entry.h"
#include "gfx/controls.h"
#include "gfx/input.h"

namespace {

// Compares the 13 entries as one list, so their order counts as well. Scan code 1 stands in it
// twice, which means a key can serve more than one control.
TEST(DefaultControls, KeyMap) {
  default_controls();
  EXPECT_EQ(std::vector<int>(control_keys, control_keys + 13),
            (std::vector<int>{72, 80, 75, 77, 57, 28, 29, 1, 56, 1, 15, 36, 51}));
}

TEST(KeyChars, Table) {
  build_key_chars();
  struct Case {
    int scancode;
    char plain, shifted;
  } cases[] = {{2, '1', '!'}, {11, '0', ')'}, {13, '=', '+'}, {16, 'q', 'Q'}, {27, ']', '}'}, {30, 'a', 'A'},
               {39, ';', ':'}, {40, '\'', '"'}, {41, '`', '~'}, {43, '\\', '|'}, {44, 'z', 'Z'}, {53, '/', '?'}};
  for (const Case& c : cases) {
    EXPECT_EQ(key_chars[c.scancode][0], c.plain) << c.scancode;
    EXPECT_EQ(key_chars[c.scancode][1], c.shifted) << c.scancode;
  }
  // These keys type nothing. The two characters are joined with OR, so the result is 0 only when
  // both are 0.
  for (int none : {0, 1, 14, 15, 28, 29, 42, 54, 55}) EXPECT_EQ(key_chars[none][0] | key_chars[none][1], 0) << none;
}

// The result is -1 when the text changed and 0 when it did not. Key bits of 7 make a new press
// that types; 1 is a key merely held.
struct EntryCase {
  const char* label;
  const char* before;
  int maxlen;
  std::vector<std::pair<int, int>> keys;  // scancode, key bits this frame
  const char* after;
  int result;
};

// A call handles backspace first and then adds at most one character: "ab" becomes "a" and then
// "aa". Space is tried before the letters although its scan code, 57, is higher than 30 for "a".
TEST(TextEntry, Frames) {
  build_key_chars();
  const EntryCase cases[] = {
      {"letter", "ab", 10, {{46, 7}}, "abc", -1},
      {"held letter does not type", "ab", 10, {{46, 1}}, "ab", 0},
      {"at maxlen nothing is added", "abc", 3, {{30, 7}}, "abc", 0},
      {"backspace at maxlen", "abc", 3, {{14, 7}}, "ab", -1},
      {"backspace on empty", "", 3, {{14, 7}}, "", 0},
      {"shift 1", "", 5, {{42, 1}, {2, 7}}, "!", -1},
      {"right shift apostrophe", "", 5, {{54, 1}, {40, 7}}, "\"", -1},
      {"two letters, lower scancode wins", "", 5, {{30, 7}, {16, 7}}, "q", -1},
      {"backspace and letter", "ab", 5, {{14, 7}, {30, 7}}, "aa", -1},
      {"space before letters", "a", 5, {{57, 7}, {30, 7}}, "a ", -1},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Without this the keys of the row before would still be down, and a held shift would change
    // the next character.
    input_reset_state();
    // The bits go straight into the key table, with no poll, so each row controls exactly what the
    // entry code sees.
    for (auto [k, bits] : c.keys) key_table[k] = bits;
    std::string text = c.before;
    EXPECT_EQ(text_entry_keys(text, c.maxlen), c.result);
    EXPECT_EQ(text, c.after);
  }
  input_reset_state();
}

}  // namespace
