// The browser's keys in one tick: Esc, the cursor, confirming an entry, Ctrl+H,
// the letter jump, F5 and Backspace.
#include "data/file_prims.h"
#include "data/uicolors.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/text_entry.h"
#include "gfx/list_keys.h"
#include "gfx/pages.h"
#include "package/browser.h"

namespace {

constexpr int SC_H = 35;
constexpr int SC_F5 = 63;
constexpr int FIRST_LETTER_KEY = 2, LAST_LETTER_KEY = 53;

void describe(BrowserScreen& s) {
  const BrowseEntry& e = s.entries[s.selected];
  switch (e.kind) {
    case BROWSE_DRIVE: s.info = "Drive"; break;
    case BROWSE_PARENT: s.info = "Directory"; break;
    case BROWSE_SUBFOLDER: s.info = "Subdirectory"; break;
    case BROWSE_ROOT: s.info = "Root"; break;
    default: s.info = e.about;
  }
}

void enter_drive(BrowserScreen& s, const std::string& root) {
  // The notice goes onto the shown page at once, since the drive test and the reading hold up the
  // tick loop.
  browser_fill_band(s);
  text_draw_edged("Reading...", 8, 9 * s.ctx.page + 34, uicolors[UI_TEXT], view_page);
  page_present(view_page);
  if (!drive_has_media(root)) {
    s.info = "No media";
    // confirm's caller has just asked for a fresh description; withdrawing that keeps "No media"
    // on screen in the next tick. The folder and the list stay as they were.
    s.describe_pending = false;
    return;
  }
  s.ctx.folder = root;
  browser_reread(s);
}

void confirm(BrowserScreen& s) {
  // This refers into the entry list, which browser_reread fills anew, so each case takes what it
  // needs from it before rereading.
  const BrowseEntry& e = s.entries[s.selected];
  switch (e.kind) {
    case BROWSE_DRIVE: enter_drive(s, e.filename); break;
    case BROWSE_PARENT:
    case BROWSE_ROOT: {
      std::string folder;
      // The chain begins right after the drives, and each name carries its own "/", so joining
      // them up to the cursor gives the path. With one drive and the rows "/", "/", "home/",
      // "games/", choosing row 2 gives "/home/".
      for (int i = s.drive_count; i <= s.selected; ++i) folder += s.entries[i].filename;
      s.ctx.folder = folder;
      browser_reread(s);
      break;
    }
    case BROWSE_SUBFOLDER:
      s.ctx.folder += e.filename + "/";
      browser_reread(s);
      break;
    case BROWSE_PACKAGE:
      s.result = s.ctx.folder + e.filename;
      s.done = true;
      break;
  }
}

// The next parent, subfolder or package after the cursor whose caption begins
// with the character, round from the list's start; the cursor stays without one.
void jump_to_letter(BrowserScreen& s, char c) {
  const int count = s.ctx.last + 1;
  // Starting at 1 and stopping before count visits every other row once and never the cursor's
  // own. With 10 rows and the cursor on 8, the order is 9, 0, 1 and on to 7.
  for (int i = 1; i < count; ++i) {
    const int at = (s.selected + i) % count;
    const BrowseEntry& e = s.entries[at];
    if (e.kind != BROWSE_PARENT && e.kind != BROWSE_SUBFOLDER && e.kind != BROWSE_PACKAGE) continue;
    if (!e.caption.empty() && plat_lower(e.caption.substr(0, 1))[0] == c) {
      s.selected = at;
      return;
    }
  }
}

void letter_keys(BrowserScreen& s) {
  // When several keys are down, the lowest key number with a character wins and the rest are
  // ignored.
  for (int k = FIRST_LETTER_KEY; k <= LAST_LETTER_KEY; ++k)
    if (key_state(k) > 1 && key_chars[k][0] > 0) {
      jump_to_letter(s, static_cast<char>(key_chars[k][0]));
      return;
    }
}

// C:/a/b/ becomes C:/a/; a root stays.
void up_one_folder(BrowserScreen& s) {
  std::string& folder = s.ctx.folder;
  if (folder.size() < 2) return;
  // The search starts before the trailing "/". In "C:/a/b/" it finds the slash at index 4 and
  // keeps five characters; in "C:/" it finds none and nothing is cut. The size test above keeps
  // size() - 2 from wrapping round for "/" or an empty folder.
  size_t cut = folder.find_last_of('/', folder.size() - 2);
  if (cut != std::string::npos) folder.erase(cut + 1);
}

}  // namespace

void browser_keys(BrowserScreen& s) {
  if (key_state(SC_ESC) > 1) {
    s.done = true;
    return;
  }
  // The cursor call must stay on the left of the ||, or a pending description would skip the
  // cursor keys for that tick.
  if (menu_cursor_keys(s.selected, s.top, 0, s.ctx.last, s.ctx.page) || s.describe_pending) {
    s.info.clear();
    s.describe_pending = false;
    describe(s);
  }
  if (confirm_key_pressed()) {
    s.info.clear();
    // Set before confirm, not after, so that enter_drive can clear it again. The new row is then
    // described in the next tick.
    s.describe_pending = true;
    confirm(s);
    if (s.done) return;
  }
  // While Ctrl is held the letter jump is off, so Ctrl+H does not also jump to a caption beginning
  // with h.
  if (key_state(SC_CTRL) > 0) {
    if (key_state(SC_H) > 1) {
      s.hidden_flag = s.hidden_flag ? 0 : BROWSE_ATTR_HIDDEN;
      browser_reread(s);
    }
  } else {
    letter_keys(s);
  }
  if (key_state(SC_F5) > 1) {
    // A count of 0 makes the reread list the drives afresh instead of keeping the known ones.
    s.drive_count = 0;
    s.read_labels = true;
    browser_reread(s);
    s.describe_pending = true;
  }
  if (key_state(SC_BACKSPACE) > 1) {
    up_one_folder(s);
    browser_reread(s);
    s.describe_pending = true;
  }
}
