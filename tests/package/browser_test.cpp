// The package browser on a folder tree made here: the order of its rows, its
// keys (played back through the test backend into browse_files), a folder that
// cannot be read, and the rows as drawn.
#include "package/browser.h"

#include <map>
#include <string>
#include <vector>

#include "data/bsave.h"
#include "data/uicolors.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/text_entry.h"
#include "gfx/pages.h"
#include "platform/platform.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/package_builder.h"
#include "tests/support/test_support.h"

namespace {

constexpr int SC_A = 30, SC_H = 35, SC_X = 45, SC_Z = 44, SC_F5 = 63, SC_HOME = 71, SC_END = 79;

double fake_now = 0;
// Each reading is a second later than the one before, so a wait ends after a few readings without
// real time passing. The count is not set back between tests, so the time never runs backwards.
double fast_clock() { return fake_now += 1.0; }  // no tick waits

// The title may have at most 38 characters, as the about line's length word sits at byte 40 and
// the copy checks no bound. An empty title leaves the record all zero, and the package is then
// listed under its file name.
std::vector<uint8_t> browse_txt(const std::string& title) {
  std::vector<uint8_t> b(80, 0);
  b[0] = static_cast<uint8_t>(title.size());
  std::copy(title.begin(), title.end(), b.begin() + 2);
  return b;
}

// games/ holds the subfolders alpha and Beta, a working folder, and packages
// titled "abc" and "ABD", one without a title, one titled "ab", and a package
// folder titled "Zed".
class Browser : public TempDirTest {
 protected:
  Browser() {
    plat_set_monotonic_clock(fast_clock);
    build_key_chars();
    DefaultUIColors(uicolors);
    int font[1024];
    getdefaultfont(font);
    fonts_from_bitmap(font);
    // The closing slash is kept in the member, so names can be appended directly and the string
    // compares equal to the folders the browser reports.
    games = dir.file("games") + "/";
    plat_makedir(games);
    for (const char* sub : {"alpha", "Beta", "old.tmp"}) plat_makedir(games + sub);
    package("b.rpg", "abc");
    package("GAME.RPG", "ABD");
    package("c.rpg", "ab");
    PackageBuilder().add("browse.txt", browse_txt("Zed")).write_rpgdir(games + "pkg.rpgdir");
    // The copies go to a folder beside games, not in it, so it adds no row to the listing of
    // games.
    plat_makedir(dir.file("tmp"));
  }
  // The clock is global to the platform layer, so it must be handed back or later tests would run
  // on the fake one.
  ~Browser() override { plat_set_monotonic_clock(nullptr); }
  void package(const std::string& name, const std::string& title) const {
    PackageBuilder().add_text("ARCHINYM.LMP", "g\r\n").add("BROWSE.TXT", browse_txt(title)).write_rpg(games + name);
  }
  // The captions from the first row after the drives, root and parents.
  static std::vector<std::string> listing(const BrowserScreen& s) {
    std::vector<std::string> c;
    // Rows are picked by kind and not by index, because the number of parent rows depends on how
    // deep the temporary folder lies. ctx.last is the index of the last row, hence the <=.
    for (int i = 0; i <= s.ctx.last; ++i)
      if (s.entries[i].kind == BROWSE_SUBFOLDER || s.entries[i].kind == BROWSE_PACKAGE) c.push_back(s.entries[i].caption);
    return c;
  }
  // browse_files from `start` with each key newly pressed in a tick of its
  // own (let go in the next), then Esc.
  std::string browse(std::string& start, const std::vector<std::vector<int>>& keys) {
    test_backend.key_polls.clear();
    test_backend.key_polls.push_back({});  // the poll before the first tick
    for (const std::vector<int>& k : keys) {
      std::map<int, int> poll;
      // 3 marks a new press and 1 a key already down: {SC_CTRL, SC_H} becomes Ctrl 1 and H 3,
      // while a single key gets 3.
      for (size_t i = 0; i < k.size(); ++i) poll[k[i]] = i + 1 < k.size() ? 1 : 3;  // the last newly pressed, the others held
      test_backend.key_polls.push_back(poll);
      test_backend.key_polls.push_back({});
    }
    // Ends the runs whose keys choose nothing. After a choice the browser has already returned,
    // and the unread polls are dropped by the clear at the next call.
    test_backend_press(SC_ESC);
    int countdown = 0;
    return browse_files(7, start, "*.rpg", dir.file("tmp"), countdown, "browse_rpg");
  }
  std::string games;
  TestGraphics graphics;
};

TEST_F(Browser, RowsAreDrivesRootParentsThenSubfoldersAndPackagesByCaption) {
  BrowserScreen s;
  browser_open(s, games, "*.rpg", dir.file("tmp"));
  // Stops the test before the fixed indices below could read rows that were never filled.
  ASSERT_GE(s.ctx.last, 3);
  EXPECT_EQ(s.drive_count, 1);
  EXPECT_EQ(s.entries[0].kind, BROWSE_DRIVE);
  EXPECT_EQ(s.entries[0].filename, "/");
  EXPECT_EQ(s.entries[1].kind, BROWSE_ROOT);
  EXPECT_EQ(s.entries[1].caption, "/");
  // One parent per step of the folder, which they spell out in order.
  std::string path = "/";
  // Rows 0 and 1 are the single drive and the root, so the parents start at 2; the subfolder alpha
  // ends the loop.
  int i = 2;
  for (; s.entries[i].kind == BROWSE_PARENT; ++i) {
    EXPECT_EQ(s.entries[i].caption, s.entries[i].filename);
    EXPECT_EQ(s.entries[i].filename.back(), '/');
    path += s.entries[i].filename;
  }
  EXPECT_EQ(path, games);
  // Letter case is ignored, or ABD would come before ab and Beta before alpha. Subfolders precede
  // packages whatever their captions, and old.tmp is left out.
  EXPECT_EQ(listing(s), (std::vector<std::string>{"alpha", "Beta", "ab", "abc", "ABD", "Zed"}));
  EXPECT_EQ(s.entries[s.selected].caption, "ab") << "the cursor starts on the first package";
  EXPECT_EQ(s.top, 0);
  EXPECT_EQ(s.ctx.show_progress, true);
  EXPECT_EQ(names_in_folder(dir.file("tmp")), std::vector<std::string>{}) << "no listing file, no copy left";
}

TEST_F(Browser, KeysMoveEnterAndChoose) {
  // The cursor starts on ab (c.rpg), with Beta above it and abc (b.rpg) below, so Up then Enter
  // opens Beta. The letter A moves on from ab to abc instead of staying; from Zed, the last row,
  // it wraps to alpha.
  struct Case {
    const char* name;
    std::vector<std::vector<int>> keys;
    // For the parent case, the substr length is the position of the second slash, which from
    // offset 1 takes in that slash too: /tmp/x/games/ gives 4, so "tmp/" and the folder "/tmp/".
    std::string result, last_folder;
  } cases[] = {
      {"Enter takes the first package", {{SC_ENTER}}, games + "c.rpg", games},
      {"Space as Enter, after Down", {{SC_DOWN}, {SC_SPACE}}, games + "b.rpg", games},
      {"a package folder, without its slash", {{SC_END}, {SC_ENTER}}, games + "pkg.rpgdir", games},
      {"Up wraps from the first row to the last", {{SC_HOME}, {SC_UP}, {SC_ENTER}}, games + "pkg.rpgdir", games},
      {"Esc leaves with nothing", {}, "", games},
      {"into a subfolder", {{SC_UP}, {SC_ENTER}}, "", games + "Beta/"},
      {"Backspace goes up one folder", {{SC_BACKSPACE}}, "", dir.path() + "/"},
      {"the drive lists its root", {{SC_HOME}, {SC_ENTER}}, "", "/"},
      {"Backspace in the root stays there", {{SC_HOME}, {SC_ENTER}, {SC_BACKSPACE}}, "", "/"},
      {"F5 lists the drives afresh", {{SC_F5}, {SC_ENTER}}, games + "c.rpg", games},
      {"the root", {{SC_HOME}, {SC_DOWN}, {SC_ENTER}}, "", "/"},
      {"a parent: the chain up to it", {{SC_HOME}, {SC_DOWN}, {SC_DOWN}, {SC_ENTER}}, "",
       "/" + games.substr(1, games.find('/', 1))},
      {"a letter jumps to the next caption", {{SC_A}, {SC_ENTER}}, games + "b.rpg", games},
      {"a letter of no caption stays", {{SC_X}, {SC_ENTER}}, games + "c.rpg", games},
      {"z finds the package folder", {{SC_Z}, {SC_ENTER}}, games + "pkg.rpgdir", games},
      {"the jump wraps round past the drives", {{SC_END}, {SC_A}, {SC_ENTER}}, "", games + "alpha/"},
      {"Ctrl+H shows hidden packages", {{SC_CTRL, SC_H}, {SC_ENTER}}, games + ".hidden.rpg", games},
  };
  package(".hidden.rpg", "");
  // The hidden package is there in every case, yet Enter alone still gives c.rpg. Once Ctrl+H
  // lists it, its caption starts with a dot and sorts before ab, so it becomes the first package.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    browser_reset();
    std::string start = games;
    EXPECT_EQ(browse(start, c.keys), c.result);
    EXPECT_EQ(start, c.last_folder) << "a given start folder receives the last one";
    EXPECT_EQ(browse_last_folder, dir.path() + "/") << "the current folder, and left alone";
  }
}

// The calls build on each other: the first starts in the current folder, the second leaves the
// browser in games, and the third needs that to find c.rpg. An empty start is not filled in,
// unlike a given one.
TEST_F(Browser, WithoutAStartFolderItReopensWhereItWasLeft) {
  browser_reset();
  std::string start;
  EXPECT_EQ(browse(start, {}), "");
  EXPECT_EQ(browse_last_folder, dir.path() + "/") << "the current folder at first";
  EXPECT_EQ(browse(start, {{SC_ENTER}}), "") << "into games, the first subfolder";
  EXPECT_EQ(browse_last_folder, games);
  EXPECT_EQ(browse(start, {{SC_ENTER}}), games + "c.rpg");
  EXPECT_EQ(start, "");
}

TEST_F(Browser, AFolderThatCannotBeReadLeavesTheDrives) {
  // Three ways to fail: a folder that does not exist, a file used as a folder, and a path that
  // does not begin at the root.
  for (const std::string& folder : {dir.file("gone") + "/", games + "c.rpg/", std::string("relative/")}) {
    SCOPED_TRACE(folder);
    BrowserScreen s;
    browser_open(s, folder, "*.rpg", dir.file("tmp"));
    EXPECT_EQ(s.info, "Disk not readable");
    EXPECT_EQ(s.ctx.folder, "");
    EXPECT_EQ(s.ctx.last, s.drive_count - 1) << "only the drives";
    EXPECT_EQ(s.selected, 0);
    // The browser goes on: the drive lists the root.
    browser_reset();
    std::string start = folder;
    EXPECT_EQ(browse(start, {{SC_ENTER}}), "");
    EXPECT_EQ(start, "/");
  }
}

TEST_F(Browser, AnotherSystemsDocumentsFolderStandsForItsPath) {
  const std::string docs = dir.file("My Documents") + "/";
  plat_makedir(docs);
  plat_makedir(docs + "Games");
  BrowserScreen s;
  browser_open(s, docs + "Games/", "*.rpg", dir.file("tmp"));
  // With one drive the rows are 0 the drive, 1 My Documents/ and 2 Games/, so last is 2. There is
  // no root row, and the empty Games folder adds nothing.
  ASSERT_EQ(s.ctx.last, s.drive_count + 1);
  const BrowseEntry& mydocs = s.entries[s.drive_count];
  EXPECT_EQ(mydocs.kind, BROWSE_PARENT);
  EXPECT_EQ(mydocs.caption, "My Documents/");
  EXPECT_EQ(mydocs.filename, docs) << "it takes the root's place";
  EXPECT_EQ(s.entries[s.drive_count + 1].filename, "Games/");
  std::string start = docs + "Games/";
  // With no subfolder or package to start on, the cursor begins on the last parent, Games/, so one
  // Up reaches My Documents/.
  EXPECT_EQ(browse(start, {{SC_UP}, {SC_ENTER}}), "");
  EXPECT_EQ(start, docs);
}

// Rows with a background are bars 38 characters wide; the cursor marks the
// selected row.
TEST_F(Browser, DrawsBarsForDrivesAndParentsAndTheCursor) {
  BrowserScreen s;
  browser_open(s, games, "*.rpg", dir.file("tmp"));
  // The checks below take 0 to mean that nothing was drawn, so the page must be blank first.
  page_clear(draw_page, 0);
  browser_draw(s);
  page_present(draw_page);
  ASSERT_EQ(test_backend.pages.size(), 1u);
  const ShownPage& page = test_backend.pages[0];
  // Rows are 9 pixels apart from y 20, counted from the first one shown: with top 0, row 1 is
  // sampled at y 20 + 9 + 7 = 36.
  auto row_pixel = [&](int row, int x) { return static_cast<int>(page.at(x, 20 + 9 * (row - s.top) + 7)); };
  // The last column of a bar that starts at x 10: 10 + 304 - 1 = 313.
  const int bar_end = 10 + 8 * 38 - 1;
  EXPECT_EQ(row_pixel(0, bar_end), uicolors[UI_HIGHLIGHT]) << "the drive";
  EXPECT_EQ(row_pixel(1, bar_end), uicolors[UI_DISABLED]) << "the root";
  EXPECT_EQ(row_pixel(s.selected, bar_end), 0) << "a package has no bar";
  EXPECT_EQ(row_pixel(s.selected, bar_end + 2), 0) << "no wider than 38 characters";
  // Searches the 8 pixels left of the text, which starts at x 10, on 17 screen rows. The selected
  // index counts from the list's start, so top is taken off before comparing.
  bool cursor = false, elsewhere = false;
  for (int row = 0; row <= 16; ++row)
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y)
        if (page.at(x, 20 + 9 * row + y) != 0) (row == s.selected - s.top ? cursor : elsewhere) = true;
  EXPECT_TRUE(cursor);
  EXPECT_FALSE(elsewhere);
}

}  // namespace
