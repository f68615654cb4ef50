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

// The word and byte writers collect bytes in the handle: every reader, through
// the same handle or another one, must still see them at once.
TEST_F(TempDirTest, CollectedWritesAreSeenByEveryReader) {
  write_file("rw.bin", {1, 2, 3, 4});
  FileHandle w("rw.bin", FILE_READWRITE);
  FileHandle r("rw.bin", FILE_READ);
  EXPECT_EQ(readword(r, 1), 0x0201);  // r now holds the file in its buffer
  writeword(w, 3, 0x7777);
  EXPECT_EQ(readword(r, 3), 0x7777);  // another handle, its buffer filled before the write
  writeword(w, 5, 0x0605);            // extends the file
  EXPECT_EQ(r.length(), 6);
  writeword(w, 7, 0x0807);
  EXPECT_EQ(w.length(), 8);
  writebyte(w, 9, 1);
  EXPECT_EQ(readbyte(w, 1), 9);       // the same handle, before and after its writes
  EXPECT_EQ(readword(w, 3), 0x7777);
  writebyte(w, 8, 2);
  EXPECT_EQ(readwordfromfile("rw.bin", 1), 0x0809);
  writebyte(w, 7, 2);
  FileHandle moved = std::move(w);    // pending bytes are not lost in a move
  writebyte(moved, 0x66, 4);
  EXPECT_EQ(readbyte(r, 2), 7);
  moved.close();
  EXPECT_EQ(read_file("rw.bin"), (Bytes{9, 7, 0x77, 0x66, 5, 6, 7, 8}));
}

// Reads that straddle or pass the end of a buffered block, or of the file.
TEST_F(TempDirTest, BufferedReadsAcrossBlocksAndTheEnd) {
  const int64_t block = FileHandle::BUFFER_BYTES;
  Bytes bytes(block * 2 + 3);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
  write_file("big.bin", bytes);
  FileHandle f("big.bin", FILE_READ);
  auto word_at = [&](int64_t p) { return static_cast<int16_t>(bytes[p - 1] | bytes[p] << 8); };
  for (int64_t p : {int64_t{1}, block, block + 1, block - 1, 2 * block, int64_t{3}, 2 * block + 2}) {
    EXPECT_EQ(readword(f, p), word_at(p)) << p;
    EXPECT_EQ(f.position(), p + 2);
  }
  EXPECT_EQ(readword(f, 2 * block + 3), bytes.back());  // the last byte, then nothing
  EXPECT_EQ(readword(f, -1), 0);
  uint8_t tail[8];
  f.seek(2 * block);
  EXPECT_EQ(f.read(tail, sizeof tail), 4u);  // a short read gives what is there
  EXPECT_EQ(f.position(), 2 * block + 4);
  f.seek(block - 3);  // a text field longer than the direct-read size, over a block's end
  int length = std::min(300, std::max(0, int{word_at(block - 3)}));
  std::string text(bytes.begin() + block - 1, bytes.begin() + block - 1 + length);
  EXPECT_EQ(readbytestring(f, 300), text);
  EXPECT_EQ(f.position(), block - 3 + 302);
}

TEST_F(TempDirTest, ModesStillRefuseTheOtherDirection) {
  write_file("ro.bin", {1, 2});
  {
    FileHandle r("ro.bin", FILE_READ);
    writeword(r, 1, 0x0909);
    writebytestring(r, 3, "abc");
    EXPECT_EQ(readword(r, 1), 0x0201);
  }
  EXPECT_EQ(read_file("ro.bin"), (Bytes{1, 2}));
  FileHandle w("wo.bin", FILE_WRITE);
  writeword(w, 1, 0x0303);
  EXPECT_EQ(readword(w, 1), 0);  // a file open for writing alone reads nothing
  EXPECT_EQ(w.position(), 3);
  w.close();
  EXPECT_EQ(read_file("wo.bin"), (Bytes{3, 3}));
}

// More handles with unwritten bytes than the table keeps.
TEST_F(TempDirTest, ManyHandlesWritingAtOnce) {
  std::vector<FileHandle> files(40);
  for (size_t i = 0; i < files.size(); ++i) {
    files[i].open("many" + std::to_string(i) + ".bin", FILE_WRITE);
    writeword(files[i], 1, static_cast<int>(i));
  }
  for (size_t i = 0; i < files.size(); ++i) writeword(files[i], -1, static_cast<int>(i) + 100);
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(readwordfromfile("many" + std::to_string(i) + ".bin", 3), static_cast<int>(i) + 100) << i;
    files[i].close();
    EXPECT_EQ(read_file("many" + std::to_string(i) + ".bin"),
              (Bytes{static_cast<uint8_t>(i), 0, static_cast<uint8_t>(i + 100), 0}));
  }
}

// Two handles writing the same bytes in turn: the last write wins, as unbuffered.
TEST_F(TempDirTest, InterleavedWritesKeepTheirOrder) {
  write_file("same.bin", {0, 0, 0});
  FileHandle a("same.bin", FILE_READWRITE), b("same.bin", FILE_READWRITE);
  EXPECT_EQ(readword(b, 1), 0);  // b's buffer holds the file
  writeword(a, 1, 0x1111);
  writeword(b, 1, 0x2222);
  writeword(a, 1, 0x3333);
  writebyte(b, 0x44, 3);
  b.close();
  a.close();
  EXPECT_EQ(read_file("same.bin"), (Bytes{0x33, 0x33, 0x44}));
}
