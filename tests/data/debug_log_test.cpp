#include "data/debug_log.h"

#include <cstdio>
#include <unistd.h>

#include "platform/platform.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

const std::string SEPARATOR = "\r\n \\....----~~~~````\\\r\n";

// n lines of exactly 100 bytes each, numbered from `first`, tagged with a letter.
std::string numbered_lines(char tag, int first, int n) {
  std::string out;
  for (int i = first; i < first + n; ++i) {
    char head[16];
    std::snprintf(head, sizeof head, "%c%05d", tag, i);
    out += std::string(head) + std::string(92, '.') + "\r\n";
  }
  return out;
}

}  // namespace

TEST(DebugLog, SeparatorIsTheDocumentedBytes) {
  const unsigned char want[23] = {0x0D, 0x0A, 0x20, 0x5C, 0x2E, 0x2E, 0x2E, 0x2E, 0x2D, 0x2D, 0x2D, 0x2D,
                                  0x7E, 0x7E, 0x7E, 0x7E, 0x60, 0x60, 0x60, 0x60, 0x5C, 0x0D, 0x0A};
  EXPECT_EQ(SEPARATOR, std::string(reinterpret_cast<const char*>(want), 23));
}

TEST_F(TempDirTest, EndDebugLogKeepsImportantLogAndDeletesMinorOne) {
  end_debug_log();  // earlier tests may have marked the log important
  debug_minor("banner");
  end_debug_log();
  EXPECT_FALSE(file_present("g_debug.txt"));

  debug_minor("banner");
  debug("something broke");
  end_debug_log();
  EXPECT_EQ(read_text_file("g_debug.txt"), "banner\r\nsomething broke\r\n");
  EXPECT_FALSE(debug_log_is_important());
  end_debug_log();  // the flag was cleared: the next end deletes it
  EXPECT_FALSE(file_present("g_debug.txt"));
}

TEST_F(TempDirTest, LogStopsPastTwoMegabytesWithOneNotice) {
  const std::string big(2097152, 'x');
  write_text_file("g_debug.txt", big);
  debug_minor("still fits");
  debug_minor("dropped 1");
  debug_minor("dropped 2");
  EXPECT_EQ(read_text_file("g_debug.txt"),
            big + "still fits\r\n" + "too much debug() output, not printing any more messages\r\n");
  end_debug_log();
  // The next game's log, after the archive, is written again.
  archive_debug_log();
  debug_minor("a new log");
  EXPECT_EQ(read_text_file("g_debug.txt"), "a new log\r\n");
  end_debug_log();
}

// The log stays open between lines: a line after the file was moved away
// still reaches it. A change of folder, or of the log folder, opens the log
// its name now gives.
TEST_F(TempDirTest, TheLogStaysOpenUntilItsNameMayGiveAnotherFile) {
  end_debug_log();
  debug_minor("one");
  ASSERT_EQ(std::rename("g_debug.txt", "moved.txt"), 0);
  debug_minor("two");
  EXPECT_EQ(read_text_file("moved.txt"), "one\r\ntwo\r\n");
  EXPECT_FALSE(file_present("g_debug.txt"));

  plat_makedir("sub");
  ASSERT_TRUE(plat_change_folder("sub"));
  debug_minor("in sub");
  ASSERT_TRUE(plat_change_folder(dir.path()));
  log_folder = "logs";
  plat_makedir("logs");
  debug_minor("in logs");
  log_folder.clear();
  debug_minor("back");
  EXPECT_EQ(read_text_file("sub/g_debug.txt"), "in sub\r\n");
  EXPECT_EQ(read_text_file("logs/g_debug.txt"), "in logs\r\n");
  EXPECT_EQ(read_text_file("g_debug.txt"), "back\r\n");
  EXPECT_EQ(read_text_file("moved.txt"), "one\r\ntwo\r\n");
  end_debug_log();
}

TEST_F(TempDirTest, DebugLogWritesInTheLogFolder) {
  plat_makedir("logs");
  log_folder = "logs";
  debug("in folder");
  archive_debug_log();
  log_folder.clear();
  EXPECT_EQ(read_text_file("logs/g_debug_archive.txt"), SEPARATOR + "in folder\r\n");
  EXPECT_FALSE(file_present("logs/g_debug.txt"));
  EXPECT_FALSE(file_present("g_debug_archive.txt"));
  end_debug_log();
}

// Lines are 100 bytes; the expected counts follow from the 131072-byte block:
// 200 KB archive + 50 KB log: keep 131072 - 51200 = 79872 bytes from offset 124928,
// inside line 1249, so lines 1250..2047 (798) stay.
// 300 KB log: its last 131072 bytes start at 176128, inside line 1761: lines 1762.. stay.
TEST_F(TempDirTest, ArchiveKeepsBoundedTailsCutAtLineStarts) {
  struct Case {
    const char* what;
    int archive_lines;  // -1: no archive file
    int log_lines;
    int kept_archive_from;  // first archive line kept
    int kept_log_from;      // first log line kept
  };
  for (Case c : {Case{"50 KB log into 200 KB archive", 2048, 512, 1250, 0},
                 Case{"300 KB log, no archive", -1, 3072, 0, 1762},
                 Case{"small log, no archive", -1, 3, 0, 0},
                 Case{"both small: nothing is cut", 10, 5, 0, 0},
                 Case{"log nearly a block: no archive line fits", 20, 1310, 20, 0}}) {
    SCOPED_TRACE(c.what);
    std::remove("g_debug_archive.txt");
    if (c.archive_lines >= 0) write_text_file("g_debug_archive.txt", numbered_lines('A', 0, c.archive_lines));
    write_text_file("g_debug.txt", numbered_lines('L', 0, c.log_lines));
    archive_debug_log();
    std::string want;
    if (c.archive_lines > 0) want = numbered_lines('A', c.kept_archive_from, c.archive_lines - c.kept_archive_from);
    want += SEPARATOR + numbered_lines('L', c.kept_log_from, c.log_lines - c.kept_log_from);
    std::string got = read_text_file("g_debug_archive.txt");
    EXPECT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want);
    EXPECT_FALSE(file_present("g_debug.txt"));
  }
}

TEST_F(TempDirTest, ArchiveDropsTailsWithoutALineStart) {
  // An archive tail with no line feed keeps nothing; a log over a block without
  // a line feed in its last block gives nothing either.
  write_text_file("g_debug_archive.txt", std::string(200000, 'a'));
  write_text_file("g_debug.txt", std::string(140000, 'b'));
  archive_debug_log();
  EXPECT_EQ(read_text_file("g_debug_archive.txt"), SEPARATOR);
}

TEST_F(TempDirTest, ArchiveWithoutLogChangesNothing) {
  write_text_file("g_debug_archive.txt", "old runs\r\n");
  archive_debug_log();
  EXPECT_EQ(read_text_file("g_debug_archive.txt"), "old runs\r\n");
  std::remove("g_debug_archive.txt");
  archive_debug_log();
  EXPECT_FALSE(file_present("g_debug_archive.txt"));
}

TEST_F(TempDirTest, ALogThatCannotBeArchivedStays) {
  // The archive's name is taken by a folder, or by a link, which is never written through.
  write_text_file("outside.txt", "keep");
  for (bool folder : {true, false}) {
    SCOPED_TRACE(folder ? "folder" : "link");
    plat_makedir("logs");
    if (folder)
      plat_makedir("logs/g_debug_archive.txt");
    else
      ASSERT_EQ(symlink("../outside.txt", "logs/g_debug_archive.txt"), 0);
    write_text_file("logs/g_debug.txt", "last run\r\n");
    log_folder = "logs";
    archive_debug_log();
    log_folder.clear();
    EXPECT_EQ(read_text_file("logs/g_debug.txt"), "last run\r\n");
    EXPECT_EQ(read_text_file("outside.txt"), "keep");
    plat_remove_file("logs/g_debug.txt");
    if (folder) plat_remove_dir("logs/g_debug_archive.txt");
    plat_remove_file("logs/g_debug_archive.txt");
  }
}

// Opening a package moves into its folder and restarts the log there
// (end_debug_log, then archive_debug_log); a log that folder already holds is
// not this run's to delete.
TEST_F(TempDirTest, ALogFoundInPlaceReachesTheArchive) {
  end_debug_log();
  debug_minor("banner");  // this run's log, in the start folder
  plat_makedir("pkg");
  write_text_file("pkg/g_debug.txt", "crash\r\n");
  ASSERT_TRUE(plat_change_folder("pkg"));
  end_debug_log();
  archive_debug_log();
  EXPECT_EQ(read_text_file("g_debug_archive.txt"), SEPARATOR + "crash\r\n");
  EXPECT_FALSE(file_present("g_debug.txt"));

  // When it cannot be archived either, it stays through the restart and the exit.
  write_text_file("g_debug.txt", "crash\r\n");
  plat_remove_file("g_debug_archive.txt");
  plat_makedir("g_debug_archive.txt");
  debug_minor("more");
  end_debug_log();
  archive_debug_log();
  end_debug_log();
  EXPECT_EQ(read_text_file("g_debug.txt"), "crash\r\nmore\r\n");

  ASSERT_TRUE(plat_change_folder(dir.path()));
  end_debug_log();  // this run's own minor log still goes
  EXPECT_FALSE(file_present("g_debug.txt"));
}

TEST(FatalError, LayoutCutsTextInto38CharacterLines) {
  std::string text;
  for (int i = 0; i < 80; ++i) text += static_cast<char>('a' + i % 26);
  std::vector<FatalErrorLine> lines = fatal_error_layout(text);
  ASSERT_EQ(lines.size(), 6u);
  struct Want { int y, colour; std::string text; };
  Want want[] = {{20, 13, text.substr(0, 38)},
                 {30, 13, text.substr(38, 38)},
                 {40, 13, text.substr(76)},
                 {55, 1, "Press ESC to cleanly close the program"},
                 {65, 1, "or any other key to ignore the"},
                 {75, 1, "error and try to continue playing."}};
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].x, 8) << i;
    EXPECT_EQ(lines[i].y, want[i].y) << i;
    EXPECT_EQ(lines[i].uicolor, want[i].colour) << i;
    EXPECT_EQ(lines[i].text, want[i].text) << i;
  }
  // Exactly 38 characters stay on one line.
  std::vector<FatalErrorLine> one = fatal_error_layout(std::string(38, 'x'));
  ASSERT_EQ(one.size(), 4u);
  EXPECT_EQ(one[1].y, 35);
}
