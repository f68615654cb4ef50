/*
 * Turns key symbols into PC scancodes in two steps that share one set of symbol values. An X key
 * symbol first goes through keysym_from_x, which names the same key as an SDL symbol;
 * scancode_from_keysym then looks that symbol up in a table filled once at program start and only
 * read afterwards. Zero means "no such key" in both steps and passes through: entry 0 of the table
 * is never filled, so an unknown X symbol ends as scancode 0 without a check in between.
 */
#include "gfx/backends/keymap.h"

#include <SDL/SDL_keysym.h>
#include <X11/keysym.h>

#include <array>

// Starts from a table of zeros, so a symbol that is not filled in below stays 0 and counts as
// ignored. The strings follow the physical rows, whose scancodes run upwards without gaps: 'q'
// gets 16, 'w' 17, and '0', last in its row, gets 11.
static std::array<unsigned char, 323> build_table() {
  std::array<unsigned char, 323> t{};
  const char* row_digits = "1234567890";
  for (int i = 0; i < 10; ++i) t[static_cast<unsigned char>(row_digits[i])] = static_cast<unsigned char>(2 + i);
  const char* q_row = "qwertyuiop";
  for (int i = 0; i < 10; ++i) t[static_cast<unsigned char>(q_row[i])] = static_cast<unsigned char>(16 + i);
  const char* a_row = "asdfghjkl";
  for (int i = 0; i < 9; ++i) t[static_cast<unsigned char>(a_row[i])] = static_cast<unsigned char>(30 + i);
  const char* z_row = "zxcvbnm";
  for (int i = 0; i < 7; ++i) t[static_cast<unsigned char>(z_row[i])] = static_cast<unsigned char>(44 + i);
  struct Pair {
    int sym, code;
  };
  // Several symbols may share a code, since the code names a physical key: '!' gives 2 like '1',
  // both Ctrl keys give 29, and keypad 7 gives 71 like Home.
  static const Pair pairs[] = {
      {SDLK_MINUS, 12}, {SDLK_EQUALS, 13}, {SDLK_LEFTBRACKET, 26}, {SDLK_RIGHTBRACKET, 27},
      {SDLK_SEMICOLON, 39}, {SDLK_QUOTE, 40}, {SDLK_BACKQUOTE, 41}, {SDLK_BACKSLASH, 43},
      {SDLK_COMMA, 51}, {SDLK_PERIOD, 52}, {SDLK_SLASH, 53}, {SDLK_SPACE, 57},
      {SDLK_EXCLAIM, 2}, {SDLK_AT, 3}, {SDLK_HASH, 4}, {SDLK_DOLLAR, 5}, {SDLK_CARET, 7},
      {SDLK_AMPERSAND, 8}, {SDLK_ASTERISK, 9}, {SDLK_LEFTPAREN, 10}, {SDLK_RIGHTPAREN, 11},
      {SDLK_UNDERSCORE, 12}, {SDLK_PLUS, 13}, {SDLK_COLON, 39}, {SDLK_QUOTEDBL, 40},
      {SDLK_LESS, 51}, {SDLK_GREATER, 52}, {SDLK_QUESTION, 53},
      {SDLK_BACKSPACE, 14}, {SDLK_TAB, 15}, {SDLK_RETURN, 28}, {SDLK_ESCAPE, 1}, {SDLK_DELETE, 83},
      {SDLK_UP, 72}, {SDLK_DOWN, 80}, {SDLK_LEFT, 75}, {SDLK_RIGHT, 77}, {SDLK_INSERT, 82},
      {SDLK_HOME, 71}, {SDLK_END, 79}, {SDLK_PAGEUP, 73}, {SDLK_PAGEDOWN, 81},
      {SDLK_F11, 87}, {SDLK_F12, 88}, {SDLK_NUMLOCK, 69}, {SDLK_CAPSLOCK, 58}, {SDLK_SCROLLOCK, 70},
      {SDLK_RSHIFT, 54}, {SDLK_LSHIFT, 42}, {SDLK_RCTRL, 29}, {SDLK_LCTRL, 29}, {SDLK_RALT, 56},
      {SDLK_LALT, 56},
      {SDLK_KP0, 82}, {SDLK_KP1, 79}, {SDLK_KP2, 80}, {SDLK_KP3, 81}, {SDLK_KP4, 75},
      {SDLK_KP5, 76}, {SDLK_KP6, 77}, {SDLK_KP7, 71}, {SDLK_KP8, 72}, {SDLK_KP9, 73},
      {SDLK_KP_PERIOD, 83}, {SDLK_KP_DIVIDE, 53}, {SDLK_KP_MULTIPLY, 55}, {SDLK_KP_MINUS, 74},
      {SDLK_KP_PLUS, 78}, {SDLK_KP_ENTER, 28}, {SDLK_KP_EQUALS, 13},
  };
  // The index is not checked here, so a symbol added to the pairs must lie below 323.
  for (const Pair& p : pairs) t[p.sym] = static_cast<unsigned char>(p.code);
  // F1 to F10 run from 59 to 68; F11 and F12 do not continue that run, so they stand in the pairs
  // above.
  for (int f = 0; f < 10; ++f) t[SDLK_F1 + f] = static_cast<unsigned char>(59 + f);
  return t;
}

static const std::array<unsigned char, 323> keysym_table = build_table();

int scancode_from_keysym(int sym) {
  if (sym < 0 || sym >= static_cast<int>(keysym_table.size())) return 0;
  return keysym_table[sym];
}

// Tries the contiguous ranges first and the list of single keys last. For example XK_A becomes
// 'a', which the table turns into 30; without that step a capital would find an empty entry.
int keysym_from_x(unsigned long xsym) {
  // Printable Latin-1 symbols have the same values; letters come lower case.
  if (xsym >= XK_A && xsym <= XK_Z) return static_cast<int>(xsym - XK_A + 'a');
  if (xsym >= XK_space && xsym <= XK_asciitilde) return static_cast<int>(xsym);
  // F13 to F15 get a symbol here, but the table has no scancode for them, so they end as 0.
  if (xsym >= XK_F1 && xsym <= XK_F15) return static_cast<int>(SDLK_F1 + (xsym - XK_F1));
  if (xsym >= XK_KP_0 && xsym <= XK_KP_9) return static_cast<int>(SDLK_KP0 + (xsym - XK_KP_0));
  struct Pair {
    unsigned long x;
    int sym;
  };
  // The keypad sends XK_KP_Home and its like in place of digits when Num Lock is off; they map to
  // the same symbols as the digits, so the scancode does not depend on Num Lock.
  static const Pair pairs[] = {
      {XK_BackSpace, SDLK_BACKSPACE}, {XK_Tab, SDLK_TAB}, {XK_ISO_Left_Tab, SDLK_TAB},
      {XK_Return, SDLK_RETURN}, {XK_Escape, SDLK_ESCAPE}, {XK_Delete, SDLK_DELETE},
      {XK_Up, SDLK_UP}, {XK_Down, SDLK_DOWN}, {XK_Left, SDLK_LEFT}, {XK_Right, SDLK_RIGHT},
      {XK_Insert, SDLK_INSERT}, {XK_Home, SDLK_HOME}, {XK_End, SDLK_END},
      {XK_Page_Up, SDLK_PAGEUP}, {XK_Page_Down, SDLK_PAGEDOWN},
      {XK_Num_Lock, SDLK_NUMLOCK}, {XK_Caps_Lock, SDLK_CAPSLOCK}, {XK_Scroll_Lock, SDLK_SCROLLOCK},
      {XK_Shift_R, SDLK_RSHIFT}, {XK_Shift_L, SDLK_LSHIFT}, {XK_Control_R, SDLK_RCTRL},
      {XK_Control_L, SDLK_LCTRL}, {XK_Alt_R, SDLK_RALT}, {XK_Alt_L, SDLK_LALT},
      {XK_ISO_Level3_Shift, SDLK_RALT},
      {XK_KP_Insert, SDLK_KP0}, {XK_KP_End, SDLK_KP1}, {XK_KP_Down, SDLK_KP2},
      {XK_KP_Page_Down, SDLK_KP3}, {XK_KP_Left, SDLK_KP4}, {XK_KP_Begin, SDLK_KP5},
      {XK_KP_Right, SDLK_KP6}, {XK_KP_Home, SDLK_KP7}, {XK_KP_Up, SDLK_KP8},
      {XK_KP_Page_Up, SDLK_KP9}, {XK_KP_Decimal, SDLK_KP_PERIOD}, {XK_KP_Delete, SDLK_KP_PERIOD},
      {XK_KP_Divide, SDLK_KP_DIVIDE}, {XK_KP_Multiply, SDLK_KP_MULTIPLY},
      {XK_KP_Subtract, SDLK_KP_MINUS}, {XK_KP_Add, SDLK_KP_PLUS}, {XK_KP_Enter, SDLK_KP_ENTER},
      {XK_KP_Equal, SDLK_KP_EQUALS},
  };
  for (const Pair& p : pairs)
    if (p.x == xsym) return p.sym;
  return 0;
}
