#include "data/file_prims.h"

#include <unistd.h>

#include "platform/platform.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

using Bytes = std::vector<uint8_t>;

TEST_F(TempDirTest, WordAndBytePrimitivesUseOneBasedPositions) {
  write_file("w.bin", {0xFF, 0x7F, 0x00, 0x80, 0x34, 0x12, 0xAB});
  FileHandle f("w.bin", FILE_READ);
  ASSERT_TRUE(f.is_open());
  EXPECT_EQ(readword(f, 1), 32767);
  EXPECT_EQ(readword(f, -1), -32768);  // the current position, moved on by 2
  EXPECT_EQ(readword(f, 0), 0x1234);   // 0 also reads at the current position
  EXPECT_EQ(f.position(), 7);
  EXPECT_EQ(readword(f, -2), 0);       // other negatives do nothing
  EXPECT_EQ(f.position(), 7);
  EXPECT_EQ(readword(f, 7), 0x00AB);   // one byte, the missing one reads as 0
  EXPECT_EQ(readword(f, 100), 0);      // wholly past the end
  EXPECT_EQ(readbyte(f, 2), 0x7F);
  EXPECT_EQ(readbyte(f, -1), 0x00);
  EXPECT_EQ(readbyte(f, -5), 0);
}

TEST_F(TempDirTest, WritesExtendFilesWithZeroGaps) {
  {
    FileHandle f("out.bin", FILE_WRITE);
    writeword(f, 1, 0x12345);    // low 16 bits only
    writebyte(f, 0x1FF, 6);      // the byte comes first; a gap at 3..5
    writeword(f, -1, -2);        // the current position: after the byte
    writewordat(f, 0, 0xAA, 0xBB);
    writeword(f, -3, 7);         // nothing
  }
  EXPECT_EQ(read_file("out.bin"), (Bytes{0x45, 0x23, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0xAA, 0xBB}));
}

TEST_F(TempDirTest, OpenModes) {
  write_text_file("keep.bin", "abcd");
  { FileHandle f("keep.bin", FILE_READWRITE); writebyte(f, 'X', 2); }
  EXPECT_EQ(read_text_file("keep.bin"), "aXcd");
  { FileHandle f("keep.bin", FILE_WRITE); }
  EXPECT_EQ(read_text_file("keep.bin"), "");
  FileHandle missing("nothing.bin", FILE_READ);
  EXPECT_FALSE(missing.is_open());
  EXPECT_EQ(missing.result(), FILE_CANNOT_OPEN);
  FileHandle moved = std::move(missing);
  FileHandle created("made.bin", FILE_READWRITE);
  EXPECT_TRUE(created.is_open());
  EXPECT_TRUE(file_present("made.bin"));
}

TEST_F(TempDirTest, WordFilesByName) {
  writewordtofile("n.bin", 3, 0x0201);  // created, the gap before zero
  writewordtofile("n.bin", -1, 5);      // nothing
  EXPECT_EQ(read_file("n.bin"), (Bytes{0, 0, 0x01, 0x02}));
  EXPECT_EQ(readwordfromfile("n.bin", 3), 0x0201);
  EXPECT_EQ(readwordfromfile("n.bin", -1), 0);
  EXPECT_EQ(readwordfromfile("missing.bin", 1), 0);
}

TEST_F(TempDirTest, WordStringReadsClampedLengthAndConsumesWholeField) {
  write_words_file("s.bin", {3, 0x41, 0x42, 0x43, 0x44, 0, 0, 0, 0, 0x7777});
  FileHandle f("s.bin", FILE_READ);
  EXPECT_EQ(readwordstring(f, 8), "ABC");
  EXPECT_EQ(f.position(), 19);
  EXPECT_EQ(readword(f, -1), 0x7777);

  write_words_file("t.bin", {99, 'x', 'y', -5});  // a stored length past maxlen, a negative one
  FileHandle g("t.bin", FILE_READ);
  EXPECT_EQ(readwordstring(g, 2), "xy");
  EXPECT_EQ(readwordstring(g, 0), "");
  EXPECT_EQ(g.position(), 9);
}

TEST_F(TempDirTest, TextFieldWritersCutAndZeroFill) {
  {
    FileHandle f("w.bin", FILE_WRITE);
    writewordstring(f, 4, "ABCDEF");
    writebytestring(f, 3, "hi");
  }
  EXPECT_EQ(read_file("w.bin"), (Bytes{4, 0, 'A', 0, 'B', 0, 'C', 0, 'D', 0, 2, 0, 'h', 'i', 0}));
  FileHandle r("w.bin", FILE_READ);
  EXPECT_EQ(readwordstring(r, 4), "ABCD");
  EXPECT_EQ(readbytestring(r, 3), "hi");
}

TEST_F(TempDirTest, ReadableExistsWritable) {
  LogCapture log;
  write_text_file("f.txt", "x");
  plat_makedir("folder");
  EXPECT_EQ(file_readable("f.txt"), -1);
  EXPECT_EQ(file_readable("missing.txt"), 0);
  EXPECT_EQ(file_readable("folder"), 0);  // a folder is not a file
  EXPECT_EQ(file_exists("folder"), 0);
  EXPECT_EQ(file_exists(""), 0);
  EXPECT_EQ(file_exists("f.txt"), -1);
  EXPECT_TRUE(log.lines().empty());  // missing files and folders are quiet

  EXPECT_EQ(file_writable("new.txt"), -1);
  EXPECT_EQ(read_text_file("new.txt"), "");
  EXPECT_EQ(file_writable("f.txt"), -1);
  EXPECT_EQ(read_text_file("f.txt"), "x");
  EXPECT_EQ(file_writable("folder"), 0);
  EXPECT_EQ(file_writable("nodir/new.txt"), 0);
}

TEST_F(TempDirTest, DirWritableLeavesNothingBehind) {
  plat_makedir("d");
  EXPECT_EQ(dir_writable("d"), -1);
  std::vector<PlatDirEntry> entries;
  ASSERT_TRUE(plat_list_dir("d", entries));
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(dir_writable("no_such_folder"), 0);
}

TEST_F(TempDirTest, FolderQueries) {
  plat_makedir("sub");
  EXPECT_EQ(path_is_dir("sub"), -1);
  EXPECT_EQ(path_is_dir("nothing"), 0);
  EXPECT_EQ(is_rooted_path("/usr"), -1);
  EXPECT_EQ(is_rooted_path("usr/bin"), 0);
  EXPECT_EQ(is_rooted_path("c:\\x"), 0);
  EXPECT_EQ(makedir("made"), 0);
  EXPECT_NE(makedir("made"), 0);
  std::vector<std::string> roots;
  EXPECT_EQ(logical_drives(roots), 1);
  EXPECT_EQ(roots, std::vector<std::string>{"/"});
  EXPECT_EQ(drive_has_media("/"), 1);
  EXPECT_EQ(volume_label("/"), "");
  EXPECT_EQ(drive_is_removable("/"), 0);
}

static std::vector<std::string> list_lines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) { out.push_back("<no CR LF>" + text.substr(at)); break; }
    out.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(TempDirTest, ListFilesByKind) {
  plat_makedir("g");
  plat_makedir("g/save.rpgdir");
  write_text_file("g/one.rpg", "");
  write_text_file("g/two.rpg", "");
  write_text_file("g/notes.txt", "");
  list_files("g/*.rpg", 0, "files.lst");
  EXPECT_EQ(list_lines(read_text_file("files.lst")), (std::vector<std::string>{"one.rpg", "two.rpg"}));
  list_files("g/*", 16, "dirs.lst");
  EXPECT_EQ(list_lines(read_text_file("dirs.lst")), (std::vector<std::string>{"save.rpgdir"}));
  list_files("g/*.zzz", 0, "none.lst");
  EXPECT_TRUE(file_present("none.lst"));
  EXPECT_EQ(read_text_file("none.lst"), "");
  EXPECT_FALSE(file_present("files.lst.tmp"));
}

TEST(FilePrims, Signedstr) {
  EXPECT_EQ(signedstr(0), " 0");
  EXPECT_EQ(signedstr(5), " 5");
  EXPECT_EQ(signedstr(-5), "-5");
}
