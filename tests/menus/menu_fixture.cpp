/*
 * Sets up the globals, hooks, font and data files that menu code reads, and takes them down after
 * each test. The constructor resets the play globals before it installs the recording hooks, the
 * test's own folder and a blank page, so no state comes over from an earlier test. Tests describe
 * menus as plain records, which write_menus packs into words and stores where the loading code
 * looks for them. Calls to the game land in the shared hook_log, and drawn pixels are counted on
 * the page.
 */
#include "tests/menus/menu_fixture.h"

#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/names.h"
#include "data/uicolors.h"
#include "game/default_controls.h"
#include "gfx/controls.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "menus/menu_hooks.h"
#include "tests/support/play_globals.h"

// The recording hooks capture nothing, so they reach the log through this global.
HookLog hook_log;

namespace {

// A length word, then the characters one byte each, in `chars` bytes.
void put_text(std::vector<int>& words, size_t at, const std::string& text, size_t chars) {
  words[at] = static_cast<int>(text.size());
  // Two characters share a word, the first in the low byte: "Ann" gives 3, then 0x6E41, then
  // 0x006E. The bits are or-ed in, so the words must start at zero.
  for (size_t i = 0; i < text.size() && i < chars; ++i)
    words[at + 1 + i / 2] |= static_cast<unsigned char>(text[i]) << (8 * (i % 2));
}

MenuHooks recording_hooks() {
  // Starting from the defaults keeps a working answer in the hooks that are not replaced here.
  MenuHooks h = default_menu_hooks();
  h.advance_textbox = [] {
    ++hook_log.advances;
    if (hook_log.on_advance) hook_log.on_advance();
  };
  h.show_textbox = [](int box) {
    hook_log.textboxes.push_back(box);
    hook_log.menus_at_textbox.push_back(topmenu + 1);
  };
  h.quit_prompt = [] { ++hook_log.quit_prompts; };
  return h;
}

}  // namespace

std::vector<int> item_words(const ItemBytes& item) {
  std::vector<int> w(32, 0);
  w[0] = item.member;
  // The length goes in word 1 and the 38 characters in words 2 to 20, just short of the position
  // in word 21.
  put_text(w, 1, item.caption, 38);
  w[21] = item.position;
  const int fields[] = {item.type, item.subtype, item.tag1, item.tag2, item.set_tag, item.toggle_tag, item.flags};
  for (int i = 0; i < 7; ++i) w[22 + i] = fields[i];
  for (int i = 0; i < 3; ++i) w[29 + i] = item.extra[i];
  return w;
}

std::vector<int> menu_words(const MenuBytes& menu) {
  std::vector<int> w(24, 0);
  put_text(w, 0, menu.name, 20);
  w[11] = menu.box_style;
  w[12] = menu.text_colour;
  w[13] = menu.max_rows;
  w[14] = menu.flags;
  for (int i = 0; i < 8; ++i) w[15 + i] = menu.layout[i];
  return w;
}

MenuTest::MenuTest() {
  play_globals_reset();
  hook_log = HookLog{};
  set_menu_hooks(recording_hooks());
  working_folder = dir.path();
  game_prefix = dir.file("game");
  global_strings.clear();
  DefaultUIColors(uicolors);
  default_controls();
  int font[1024];
  for (int& w : font) w = 0xFFFF;
  fonts_from_bitmap(font);
  page = page_new(320, 200);
}

MenuTest::~MenuTest() {
  // The page is freed while graphics_ still exists, since members are destroyed only after this
  // body has run.
  page_free(page);
  global_strings.clear();
  set_menu_hooks(default_menu_hooks());
  play_globals_reset();
}

void MenuTest::write_menus(const std::vector<MenuBytes>& menus, const std::vector<ItemBytes>& items) {
  std::vector<int> words;
  for (const MenuBytes& m : menus) {
    std::vector<int> r = menu_words(m);
    words.insert(words.end(), r.begin(), r.end());
  }
  write_words_file(dir.file("menus.bin"), words);
  words.clear();
  for (const ItemBytes& i : items) {
    std::vector<int> r = item_words(i);
    words.insert(words.end(), r.begin(), r.end());
  }
  write_words_file(dir.file("menuitem.bin"), words);
  // These hold the last index, not the count, so an empty list gives -1.
  gen[GEN_LAST_MENU] = static_cast<int>(menus.size()) - 1;
  gen[GEN_LAST_MENUITEM] = static_cast<int>(items.size()) - 1;
}

int MenuTest::count(int x, int y, int w, int h, int colour) const {
  const Frame* f = page_frame(page, "count");
  int n = 0;
  // Pixels outside the page are skipped, so a rectangle may hang over its edge.
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx)
      if (xx >= 0 && yy >= 0 && xx < f->w && yy < f->h) n += f->image[yy * f->pitch + xx] == colour;
  return n;
}

void MenuTest::press(int key) {
  test_backend_press(key);
  poll_keys();
  readcontrols();
  player_menu_keys();
}
