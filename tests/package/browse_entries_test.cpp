// The browser's folder listing: packages with their "browse.txt" written byte by
// byte, the names and masks a listing takes, and hostile packages, of which
// only "browse.txt" ever reaches the private temporary folder.
#include "package/browse_entries.h"

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/uicolors.h"
#include "platform/platform.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/package_builder.h"
#include "tests/support/test_support.h"

namespace {

// "browse.txt": the title's length word at byte 0 and its characters from byte
// 2, the about line's length word at byte 40 and its characters from byte 42;
// `size` bytes in all.
std::vector<uint8_t> browse_txt(int title_length, const std::string& title, const std::string& about,
                                size_t size = 80) {
  std::vector<uint8_t> b(std::max<size_t>(size, 80), 0);
  b[0] = static_cast<uint8_t>(title_length);
  std::copy(title.begin(), title.begin() + std::min<size_t>(title.size(), 38), b.begin() + 2);
  b[40] = static_cast<uint8_t>(about.size());
  std::copy(about.begin(), about.end(), b.begin() + 42);
  b.resize(size);
  return b;
}

std::vector<std::string> sorted_names(const std::string& folder) {
  std::vector<std::string> n = names_in_folder(folder);
  std::sort(n.begin(), n.end());
  return n;
}

class BrowseListing : public TempDirTest {
 protected:
  BrowseListing() {
    plat_makedir(dir.file("games"));
    plat_makedir(dir.file("tmp"), 0700);
    ctx.folder = dir.file("games") + "/";
    ctx.temp_folder = dir.file("tmp");
  }
  std::string in_games(const std::string& name) const { return dir.file("games/" + name); }
  void write_package(const std::string& name, const std::vector<uint8_t>& browse) const {
    PackageBuilder().add_text("ARCHINYM.LMP", "game\r\n").add("BROWSE.TXT", browse).write_rpg(in_games(name));
  }
  // The rows a listing of the files and the package folders adds, by file name.
  std::vector<BrowseEntry> list(int hidden = 0) {
    ctx.last = -1;
    std::vector<BrowseEntry> entries(BROWSE_LIST_BLOCK);
    browse_list_folder("*.rpg", BROWSE_ATTR_FILES + hidden, ctx, entries);
    browse_list_folder("*.rpgdir", BROWSE_ATTR_FOLDER, ctx, entries);
    entries.resize(ctx.last + 1);
    std::sort(entries.begin(), entries.end(),
              [](const BrowseEntry& a, const BrowseEntry& b) { return a.filename < b.filename; });
    return entries;
  }
  static std::vector<std::string> names(const std::vector<BrowseEntry>& entries) {
    std::vector<std::string> n;
    for (const BrowseEntry& e : entries) n.push_back(e.filename);
    return n;
  }
  BrowseContext ctx;
  TestGraphics graphics;
};

TEST_F(BrowseListing, PackagesShowTheTitleAndAboutLineOfAWholeRecord) {
  struct Case {
    const char* file;
    std::vector<uint8_t> browse;
    const char* caption;
    std::string about;
  } cases[] = {
      {"titled.rpg", browse_txt(5, "Quest", "About it"), "Quest", "About it"},
      {"long.rpg", browse_txt(50, std::string(38, 'L'), ""), "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL", ""},
      {"notitle.rpg", browse_txt(0, "", "Only about"), "notitle.rpg", "Only about"},
      {"short.rpg", browse_txt(5, "Quest", "About it", 79), "short.rpg", ""},
  };
  for (const Case& c : cases) write_package(c.file, c.browse);
  PackageBuilder().add_text("ARCHINYM.LMP", "game\r\n").write_rpg(in_games("none.rpg"));
  // A package folder whose lump files keep the case they were made with.
  PackageBuilder().add("BROWSE.TXT", browse_txt(6, "Folder", "In place")).write_rpgdir(in_games("Dir.rpgdir"));

  std::vector<BrowseEntry> rows = list();
  ASSERT_EQ(names(rows), (std::vector<std::string>{"Dir.rpgdir", "long.rpg", "none.rpg", "notitle.rpg", "short.rpg",
                                                   "titled.rpg"}));
  for (const BrowseEntry& e : rows) EXPECT_EQ(e.kind, BROWSE_PACKAGE);
  auto row = [&](const std::string& file) { return *std::find_if(rows.begin(), rows.end(), [&](auto& e) { return e.filename == file; }); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(row(c.file).caption, c.caption);
    EXPECT_EQ(row(c.file).about, c.about);
  }
  EXPECT_EQ(row("none.rpg").caption, "none.rpg");
  EXPECT_EQ(row("Dir.rpgdir").caption, "Folder");
  EXPECT_EQ(row("Dir.rpgdir").about, "In place");
  EXPECT_EQ(names_in_folder(dir.file("tmp")), std::vector<std::string>{}) << "every copy of browse.txt is gone";
  EXPECT_TRUE(test_backend.pages.empty()) << "no progress marks while the progress is not shown";
}

// The mask takes any letter case; a name with a line break, a hidden name
// (unless asked for), a folder named like a package file and anything but a
// regular file are left out; a listing writes no file anywhere.
TEST_F(BrowseListing, TakesMatchingRegularFilesOnlyAndWritesNoListing) {
  for (const char* name : {"GAME.RPG", "plain.rpg", "two\nlines.rpg", "cr\r.rpg", ".hidden.rpg", "notes.txt"})
    write_package(name, browse_txt(0, "", ""));
  plat_makedir(in_games("folder.rpg"));
  plat_makedir(in_games("notapackage"));
  ASSERT_EQ(mkfifo(in_games("pipe.rpg").c_str(), 0600), 0);
  const std::vector<std::string> before = sorted_names(dir.file("games"));

  EXPECT_EQ(names(list()), (std::vector<std::string>{"GAME.RPG", "plain.rpg"}));
  EXPECT_EQ(names(list(BROWSE_ATTR_HIDDEN)), (std::vector<std::string>{".hidden.rpg", "GAME.RPG", "plain.rpg"}));
  EXPECT_EQ(sorted_names(dir.file("games")), before);
  EXPECT_EQ(names_in_folder(dir.file("tmp")), std::vector<std::string>{});
  EXPECT_EQ(sorted_names(dir.path()), (std::vector<std::string>{"games", "tmp"}));
}

TEST_F(BrowseListing, SubfoldersLeaveOutPackageAndWorkingFolders) {
  for (const char* name : {"Alpha", ".dot", "save.TMP", "pkg.RPGDIR", "two\nlines"}) plat_makedir(in_games(name));
  write_package("file.rpg", browse_txt(0, "", ""));
  std::vector<BrowseEntry> entries(BROWSE_LIST_BLOCK);
  browse_list_subfolders(ctx, entries);
  entries.resize(ctx.last + 1);
  std::vector<std::string> got = names(entries);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{".dot", "Alpha"}));
  for (const BrowseEntry& e : entries) EXPECT_EQ(e.kind, BROWSE_SUBFOLDER);
}

// After the first reading the bar in the info band grows by a pixel for every
// 16 entries, each time shown at once.
TEST_F(BrowseListing, ProgressMarksEvery16Entries) {
  DefaultUIColors(uicolors);
  for (int i = 0; i < 17; ++i) write_package("p" + std::to_string(i) + ".rpg", browse_txt(0, "", ""));
  ctx.show_progress = true;
  list();
  EXPECT_EQ(ctx.progress_x, 2) << "entries 0 and 16";
  ASSERT_EQ(test_backend.pages.size(), 2u);
  const ShownPage& last = test_backend.pages.back();
  const int y = 9 * ctx.page + 33;
  EXPECT_EQ(last.at(6, y), uicolors[UI_BOX_EDGE0]);
  EXPECT_EQ(last.at(8, y + 4), uicolors[UI_BOX_EDGE0]);
  EXPECT_EQ(last.at(9, y), 0) << "two pixels wide from x 6";
  EXPECT_EQ(last.at(7, y + 5), 0) << "five high";
}

// A file that only claims to be a package: a lump size past its end, a name
// that would leave the folder, a huge browse.txt claim. Each is listed under
// its file name; only browse.txt of the sound one is extracted, and nothing
// stays in the temporary folder.
TEST_F(BrowseListing, HostilePackagesAreListedUnderTheirNames) {
  auto bytes = [](std::vector<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  std::vector<uint8_t> name_and_size = {'b', 'r', 'o', 'w', 's', 'e', '.', 't', 'x', 't', 0};
  std::vector<uint8_t> past_end = name_and_size;
  for (uint8_t b : lump_size_bytes(0x7fffffff)) past_end.push_back(b);
  write_file(in_games("pastend.rpg"), bytes({past_end, std::vector<uint8_t>(100, 'x')}));
  write_file(in_games("escape.rpg"), bytes({lump_bytes("../browse.txt", browse_txt(4, "Evil", ""))}));
  write_file(in_games("junk.rpg"), std::vector<uint8_t>(5000, 0xff));
  // Lumps before browse.txt are walked over, not extracted.
  write_file(in_games("sound.rpg"), bytes({lump_bytes("GAME.GEN", std::vector<uint8_t>(300, 1)),
                                           lump_bytes("BROWSE.TXT", browse_txt(5, "Sound", "")),
                                           lump_bytes("AFTER.BIN", {1, 2})}));
  LogCapture log;
  std::vector<BrowseEntry> rows = list();
  ASSERT_EQ(names(rows), (std::vector<std::string>{"escape.rpg", "junk.rpg", "pastend.rpg", "sound.rpg"}));
  EXPECT_EQ(rows[0].caption, "escape.rpg");
  EXPECT_EQ(rows[1].caption, "junk.rpg");
  EXPECT_EQ(rows[2].caption, "pastend.rpg");
  EXPECT_EQ(rows[3].caption, "Sound");
  EXPECT_TRUE(log.contains("pastend.rpg: corrupt lump size"));
  EXPECT_EQ(names_in_folder(dir.file("tmp")), std::vector<std::string>{});
  EXPECT_FALSE(file_present(dir.file("browse.txt")));
  EXPECT_EQ(names_in_folder(dir.file("games")).size(), 4u);
}

}  // namespace
