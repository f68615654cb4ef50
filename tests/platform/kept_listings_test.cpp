/*
 * Checks that file lookups answer the same whether folder listings are remembered or read anew.
 * One test runs a table of name changes, each in its own folder: it looks names up with keeping
 * on, makes the change, then repeats the lookup with keeping on and off. The other follows a
 * single folder through opens, creations and removals, including names that are absent. Keeping is
 * a global switch, so both hold a guard that turns it off however the test ends.
 */
#include <unistd.h>

#include <cerrno>

#include <functional>
#include <string>

#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

// A failed ASSERT returns from the test at once, so the switch is reset in a destructor rather
// than by a last statement.
struct KeptListingsOff {
  ~KeptListingsOff() { plat_keep_listings(false); }
};

}  // namespace

// While listings are kept, every change of names through the layer shows in the
// next lookup, as it does when nothing is kept; and the lookup still matches any case.
TEST_F(TempDirTest, KeptListingsSeeEveryChangeOfNamesMadeThroughTheLayer) {
  using Change = std::function<bool(const std::string& folder)>;
  auto in = [](const std::string& folder, const char* name) { return plat_path_join(folder, name); };
  struct Case {
    const char* what;
    Change change;
    const char* looked_up;
    // A lookup without a match gives back the spelling asked for, so "old.gen" here means gone and
    // "OLD.GEN" means still there.
    const char* found;  // the name the lookup gives after the change
  };
  const Case cases[] = {
      {"open for writing",
       [&](const std::string& f) {
         int fd = plat_open_write_nofollow(in(f, "NEW.GEN"), false);
         return fd >= 0 && close(fd) == 0;
       },
       "new.gen", "NEW.GEN"},
      {"open an existing file for writing",
       [&](const std::string& f) {
         int fd = plat_open_write_nofollow(in(f, "OLD.GEN"), true);
         return fd >= 0 && close(fd) == 0;
       },
       "old.gen", "OLD.GEN"},
      {"exclusive create", [&](const std::string& f) { return plat_create_exclusive(in(f, "NEW.GEN")); }, "new.gen",
       "NEW.GEN"},
      {"move to", [&](const std::string& f) { return plat_move_file_noreplace(in(f, "OLD.GEN"), in(f, "NEW.GEN")); },
       "new.gen", "NEW.GEN"},
      {"move away", [&](const std::string& f) { return plat_move_file_noreplace(in(f, "OLD.GEN"), in(f, "NEW.GEN")); },
       "old.gen", "old.gen"},
      {"replace", [&](const std::string& f) { return plat_replace_file(in(f, "OLD.GEN"), in(f, "NEW.GEN")); },
       "new.gen", "NEW.GEN"},
      {"remove", [&](const std::string& f) { return plat_remove_file(in(f, "OLD.GEN")); }, "old.gen", "old.gen"},
      {"make a folder", [&](const std::string& f) { return plat_makedir(in(f, "NEW.GEN")) == 0; }, "new.gen",
       "NEW.GEN"},
      {"remove a folder", [&](const std::string& f) { return plat_remove_dir(in(f, "SUB")); }, "sub", "sub"},
      {"writable probe", [&](const std::string& f) { return plat_folder_writable(f); }, "old.gen", "OLD.GEN"},
      {"name a nameless file",
       [&](const std::string& f) {
         int fd = plat_open_unnamed_file(f);
         if (fd < 0) return plat_create_exclusive(in(f, "NEW.GEN"));  // a file system without them
         // The descriptor must stay open until the file has its name, since a nameless file is
         // gone once its last descriptor closes.
         bool named = plat_name_unnamed_file(fd, in(f, "NEW.GEN"));
         close(fd);
         return named;
       },
       "new.gen", "NEW.GEN"},
  };
  KeptListingsOff off;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string folder = dir.file("case" + std::to_string(n++));
    ASSERT_EQ(plat_makedir(folder), 0);
    ASSERT_EQ(plat_makedir(in(folder, "SUB")), 0);
    write_text_file(in(folder, "OLD.GEN"), "x");
    plat_keep_listings(true);
    // Makes the layer read the folder before the change. Otherwise the listing might first be read
    // afterwards and be right without having followed the change.
    EXPECT_EQ(plat_find_case_insensitive(folder, "Old.Gen"), in(folder, "OLD.GEN"));
    // The result is not checked: the call lets the layer remember an old answer, hit or miss, for
    // the name looked up after the change.
    plat_find_case_insensitive(folder, c.looked_up);
    ASSERT_TRUE(c.change(folder));
    EXPECT_EQ(plat_find_case_insensitive(folder, c.looked_up), in(folder, c.found));
    plat_keep_listings(false);
    EXPECT_EQ(plat_find_case_insensitive(folder, c.looked_up), in(folder, c.found));
  }
}


// While kept, a name missing from the listing is missing without asking the
// system, so a file made or removed through the layer must show at once; a
// name that differs only in case from a listed one is looked up as unkept.
TEST_F(TempDirTest, KeptListingsAnswerForMissingNamesAsTheSystemDoes) {
  KeptListingsOff off;
  std::string folder = dir.file("pkg");
  ASSERT_EQ(plat_makedir(folder), 0);
  write_text_file(plat_path_join(folder, "OLD.GEN"), "x");
  auto path = [&](const char* name) { return plat_path_join(folder, name); };
  auto opens = [&](const char* name) {
    int fd = plat_open_read(path(name));
    if (fd >= 0) close(fd);
    return fd >= 0;
  };
  plat_keep_listings(true);
  plat_find_case_insensitive(folder, "old.gen");
  int fd = plat_open_read(path("none.gen"));
  EXPECT_EQ(fd, -1);
  // An answer taken from the listing has to leave errno as a failed open would.
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(plat_is_file(path("none.gen")));
  EXPECT_EQ(plat_file_size(path("none.gen")), -1);
  EXPECT_TRUE(plat_remove_file(path("none.gen")));
  EXPECT_TRUE(opens("OLD.GEN"));

  fd = plat_open_write_nofollow(path("NEW.GEN"), false);
  ASSERT_GE(fd, 0);
  close(fd);
  EXPECT_TRUE(opens("NEW.GEN"));
  EXPECT_EQ(plat_file_size(path("NEW.GEN")), 0);
  EXPECT_EQ(plat_find_case_insensitive(folder, "new.gen"), path("NEW.GEN"));
  EXPECT_TRUE(plat_remove_file(path("OLD.GEN")));
  EXPECT_FALSE(opens("OLD.GEN"));
  EXPECT_FALSE(plat_exists_nofollow(path("OLD.GEN")));
  EXPECT_EQ(plat_find_case_insensitive(folder, "old.gen"), path("old.gen"));

  // NEW.GEN is still there, so on a case-sensitive file system the folder now has two names that
  // differ only in case.
  fd = plat_open_write_nofollow(path("new.gen"), false);
  ASSERT_GE(fd, 0);
  close(fd);
  EXPECT_TRUE(opens("new.gen"));
  // "New.Gen" is the exact spelling of neither file. Which one wins isn't fixed here, only that
  // the kept answer equals the unkept one, so it is saved before the switch goes off.
  std::string kept = plat_find_case_insensitive(folder, "New.Gen");
  plat_keep_listings(false);
  EXPECT_EQ(kept, plat_find_case_insensitive(folder, "New.Gen"));
}
