// A known state for the menu tests: pages on the test backend, a font whose
// glyphs are solid 8x8 blocks (a caption is a bar of its colour), the default UI
// colours and controls, a working folder of the test's own, and the menus'
// hooks answered by a recorder instead of the game.
#pragma once

#include <string>
#include <vector>

#include "menus/menu_services.h"
#include "tests/support/test_backend.h"
#include "tests/support/test_support.h"

// What the menus asked of the game above them, and how the game answers.
struct HookLog {
  // Answers.
  void (*on_advance)() = nullptr;  // what advancing the box does besides being counted
  // Calls.
  std::vector<int> textboxes;
  std::vector<int> menus_at_textbox;  // the menus open when each box was shown
  int advances = 0, quit_prompts = 0;
};
extern HookLog hook_log;

// One item record of "menuitem.bin" (32 words) and one menu record of "menus.bin" (24 words).
struct ItemBytes {
  int member = 0;  // menu + 1, 0 free
  std::string caption;
  int position = 0;
  int type = 0, subtype = 0, tag1 = 0, tag2 = 0, set_tag = 0, toggle_tag = 0, flags = 0;
  int extra[3] = {};
};
struct MenuBytes {
  std::string name;
  int box_style = 0, text_colour = 0, max_rows = 0, flags = 0;
  int layout[8] = {};  // offset x, offset y, anchor x, anchor y, align, min chars, max chars, border
};
std::vector<int> item_words(const ItemBytes& item);
std::vector<int> menu_words(const MenuBytes& menu);

class MenuTest : public TempDirTest {
 protected:
  MenuTest();
  ~MenuTest() override;
  // Writes both files byte by byte and sets gen[80] and gen[81] to match.
  void write_menus(const std::vector<MenuBytes>& menus, const std::vector<ItemBytes>& items);
  // The pixels of a rectangle of the page that are the colour.
  int count(int x, int y, int w, int h, int colour) const;
  // The keys of one tick: the key newly pressed, the controls read, the menu keys run.
  void press(int key);

  int page = -1;

 private:
  TestGraphics graphics_;
};
