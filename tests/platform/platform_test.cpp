#include "platform/platform.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/test_support.h"

TEST(PlatformPaths, JoinAndAbsolute) {
  struct Case { const char* a; const char* b; const char* want; };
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
  EXPECT_EQ(ents.size(), 1u);
  EXPECT_FALSE(plat_folder_writable(dir.file("missing")));
}

TEST_F(TempDirTest, OpensTakeOnlyRegularFiles) {
  write_text_file("f.txt", "abcdef");
  std::string text;
  EXPECT_TRUE(plat_read_file("f.txt", text, 4));
  EXPECT_EQ(text, "abcd");
  EXPECT_FALSE(plat_read_file("missing.txt", text, 4));
  EXPECT_EQ(text, "");
  // With a reader at the other end a FIFO opens at once for writing: it is
  // refused for what it is, not for want of a reader.
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  int reader = open("fifo", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(plat_open_write_nofollow("fifo", true), -1);
  EXPECT_EQ(errno, ENXIO);
  close(reader);
  EXPECT_EQ(plat_open_read("fifo"), -1);
  EXPECT_FALSE(plat_is_file("fifo"));
  EXPECT_EQ(plat_open_read("."), -1);
  EXPECT_EQ(errno, EISDIR);
}

TEST(PlatformEnv, DrivesAndProgramFolder) {
  EXPECT_EQ(plat_logical_drives(), std::vector<std::string>{"/"});
  EXPECT_TRUE(plat_drive_has_media("/"));
  EXPECT_EQ(plat_volume_label("/"), "");
  EXPECT_TRUE(plat_is_dir(plat_program_folder()));
}
