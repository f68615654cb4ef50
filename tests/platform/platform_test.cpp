/*
 * Runs the plat_ file helpers against real files, links and a FIFO in a temporary folder, and
 * checks path joining and the drive and program folder queries. The folder tests set up entries,
 * make the call, then read the folder or file back, so that side effects show as well as return
 * values. Bare names and dir.file names are mixed and must reach the same folder. Where errno is
 * checked, it is read right after the failing call, before another call can change it.
 */
#include "platform/platform.h"

#include <cerrno>
#include <map>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/test_support.h"

TEST(PlatformPaths, JoinAndAbsolute) {
  struct Case { const char* a; const char* b; const char* want; };
  // The joined path gets exactly one slash between its parts, but an empty left part adds none: ""
  // + "b" stays the relative "b", while "/" + "b" gives "/b".
  for (const Case& c : {Case{"a", "b", "a/b"}, Case{"a/", "b", "a/b"}, Case{"a", "/b", "a/b"},
                        Case{"", "b", "b"}, Case{"/", "b", "/b"}}) {
    EXPECT_EQ(plat_path_join(c.a, c.b), c.want) << c.a << " + " << c.b;
  }
  EXPECT_TRUE(plat_is_absolute("/x"));
  EXPECT_FALSE(plat_is_absolute("x/y"));
  EXPECT_FALSE(plat_is_absolute(""));
  EXPECT_EQ(plat_normalize_slashes("a\\b\\c"), "a/b/c");
}

TEST_F(TempDirTest, CaseInsensitiveLookupFallsBackToAnyCase) {
  write_text_file(dir.file("MiXeD.GEN"), "x");
  EXPECT_EQ(plat_find_case_insensitive(dir.path(), "mixed.gen"), dir.file("MiXeD.GEN"));
  // A miss still yields a path, the folder with the name spelled as asked, so a result alone does
  // not prove that the file exists.
  EXPECT_EQ(plat_find_case_insensitive(dir.path(), "absent.gen"), dir.file("absent.gen"));
  EXPECT_EQ(plat_resolve_case(dir.file("MIXED.gen")), dir.file("MiXeD.GEN"));
}

TEST_F(TempDirTest, ListingKindsAndMasks) {
  write_text_file(dir.file("a.rpg"), "");
  write_text_file(dir.file("b.txt"), "");
  ASSERT_EQ(plat_makedir(dir.file("sub.rpgdir")), 0);
  auto files = plat_list_matching(dir.path() + "/*", PLAT_LIST_FILES);
  EXPECT_EQ(files.size(), 2u);
  auto folders = plat_list_matching(dir.path() + "/*", PLAT_LIST_FOLDERS);
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(folders[0], "sub.rpgdir");
  // The mask matches whatever the case, and results are bare names without the folder.
  auto rpg = plat_list_matching(dir.path() + "/*.RPG", PLAT_LIST_FILES);
  ASSERT_EQ(rpg.size(), 1u);
  EXPECT_EQ(rpg[0], "a.rpg");
}

TEST_F(TempDirTest, ExclusiveCreateAndWritableProbeLeaveNothing) {
  EXPECT_TRUE(plat_create_exclusive(dir.file("x")));
  EXPECT_FALSE(plat_create_exclusive(dir.file("x")));
  EXPECT_TRUE(plat_folder_writable(dir.path()));
  std::vector<PlatDirEntry> ents;
  ASSERT_TRUE(plat_list_dir(dir.path(), ents));
  // Only "x" remains: neither the refused second create nor the writability probe leaves an entry.
  EXPECT_EQ(ents.size(), 1u);
  EXPECT_FALSE(plat_folder_writable(dir.file("missing")));
}

TEST_F(TempDirTest, OpensTakeOnlyRegularFiles) {
  write_text_file("f.txt", "abcdef");
  std::string text;
  EXPECT_TRUE(plat_read_file("f.txt", text, 4));
  EXPECT_EQ(text, "abcd");
  EXPECT_FALSE(plat_read_file("missing.txt", text, 4));
  // The failed read must clear the "abcd" left in text by the read before it.
  EXPECT_EQ(text, "");
  // With a reader at the other end a FIFO opens at once for writing: it is
  // refused for what it is, not for want of a reader.
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  // O_NONBLOCK lets this open return without a writer; a plain read-only open of a FIFO would wait
  // for one.
  int reader = open("fifo", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(plat_open_write_nofollow("fifo", true), -1);
  EXPECT_EQ(errno, ENXIO);
  close(reader);
  // The reader is closed and no writer exists, so an open that waited for one would hang the test
  // here instead of returning -1.
  EXPECT_EQ(plat_open_read("fifo"), -1);
  EXPECT_FALSE(plat_is_file("fifo"));
  // A plain open(2) accepts a directory for reading, so the refusal has to come from the helper
  // itself.
  EXPECT_EQ(plat_open_read("."), -1);
  EXPECT_EQ(errno, EISDIR);
}

TEST_F(TempDirTest, WriteOpensEmptyOnlyFilesWithBytesAndBlock) {
  write_text_file("full.txt", "abc");
  write_text_file("empty.txt", "");
  for (const char* name : {"full.txt", "empty.txt", "new.txt"}) {
    int fd = plat_open_write_nofollow(name, true);
    ASSERT_GE(fd, 0) << name;
    EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << name;
    close(fd);
    EXPECT_EQ(read_file(name), std::vector<uint8_t>{}) << name;
  }
  // The loop has already emptied full.txt, so "xy" is all it holds afterwards.
  int kept = plat_open_write_nofollow("full.txt", false);
  ASSERT_GE(kept, 0);
  ASSERT_EQ(write(kept, "xy", 2), 2);
  close(kept);
  EXPECT_EQ(read_file("full.txt"), (std::vector<uint8_t>{'x', 'y'}));
  int reading = plat_open_read("full.txt");
  ASSERT_GE(reading, 0);
  EXPECT_EQ(fcntl(reading, F_GETFL) & O_NONBLOCK, 0);
  close(reading);
}

TEST_F(TempDirTest, NamelessFilesAppearWholeAndNeverTakeAName) {
  int fd = plat_open_unnamed_file(dir.path());
  if (fd < 0) GTEST_SKIP() << "this file system makes no nameless files";
  ASSERT_EQ(write(fd, "abc", 3), 3);
  std::vector<PlatDirEntry> ents;
  ASSERT_TRUE(plat_list_dir(dir.path(), ents));
  // Three bytes are written, yet the folder lists nothing until the descriptor is given a name.
  EXPECT_TRUE(ents.empty());
  EXPECT_TRUE(plat_name_unnamed_file(fd, dir.file("a")));
  close(fd);
  EXPECT_EQ(read_file("a"), (std::vector<uint8_t>{'a', 'b', 'c'}));
  // A name that is taken, even by a link to nothing, is left as it is.
  ASSERT_EQ(symlink(dir.file("victim").c_str(), dir.file("link").c_str()), 0);
  fd = plat_open_unnamed_file(dir.path());
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "new", 3), 3);
  for (const char* taken : {"a", "link"}) {
    EXPECT_FALSE(plat_name_unnamed_file(fd, dir.file(taken))) << taken;
    EXPECT_EQ(errno, EEXIST) << taken;
  }
  close(fd);
  EXPECT_EQ(read_file("a"), (std::vector<uint8_t>{'a', 'b', 'c'}));
  // Had naming followed the dangling link, it would have created victim.
  EXPECT_FALSE(plat_exists_nofollow(dir.file("victim")));
  ASSERT_TRUE(plat_list_dir(dir.path(), ents));
  EXPECT_EQ(ents.size(), 2u);  // "a" and "link": the unnamed file went with its descriptor
  EXPECT_LT(plat_open_unnamed_file(dir.file("missing")), 0);
}

TEST(PlatformEnv, DrivesAndProgramFolder) {
  EXPECT_EQ(plat_logical_drives(), std::vector<std::string>{"/"});
  EXPECT_TRUE(plat_drive_has_media("/"));
  EXPECT_EQ(plat_volume_label("/"), "");
  EXPECT_TRUE(plat_is_dir(plat_program_folder()));
}

// Each entry's kind, links taking their target's (a link to nothing: no kind).
TEST_F(TempDirTest, ListingGivesEachEntrysKind) {
  write_text_file("file", "x");
  ASSERT_EQ(plat_makedir(dir.file("sub")), 0);
  ASSERT_EQ(symlink("file", dir.file("to_file").c_str()), 0);
  ASSERT_EQ(symlink("sub", dir.file("to_sub").c_str()), 0);
  ASSERT_EQ(symlink("none", dir.file("to_none").c_str()), 0);
  std::vector<PlatDirEntry> ents;
  ASSERT_TRUE(plat_list_dir(dir.path(), ents));
  std::map<std::string, std::string> kinds;
  // Keying by name makes the listing order irrelevant, and comparing whole maps also fails on an
  // extra entry such as ".".
  for (const PlatDirEntry& e : ents)
    kinds[e.name] = std::string(e.is_regular ? "file" : e.is_dir ? "dir" : "none") + (e.is_link ? " link" : "");
  EXPECT_EQ(kinds, (std::map<std::string, std::string>{{"file", "file"},
                                                       {"sub", "dir"},
                                                       {"to_file", "file link"},
                                                       {"to_sub", "dir link"},
                                                       {"to_none", "none link"}}));
}
