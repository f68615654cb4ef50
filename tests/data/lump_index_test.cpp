/*
 * Exercises the index over a package: building it from an archive or a folder, finding lumps by
 * lower-cased name, reading them directly or through a stream, and turning an archive lump into a
 * temporary file. The index owns the lumps in it, so a test calls lumpindex_destroy before
 * deleting an index it received, and deletes by hand a lump it has removed. Reads and seeks are
 * cut to the lump's bounds, while malformed archives give a null index and a log line.
 */
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "data/lumps.h"
#include "data/temp_folder.h"
#include "platform/platform.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/package_builder.h"
#include "tests/support/test_support.h"

namespace {

class LumpIndexTest : public TempDirTest {
 protected:
  // Runs ahead of each test body, so the lump types are set up before an index exists.
  void SetUp() override { lump_types_init(); }
};

TEST_F(LumpIndexTest, IndexesAnArchiveAndReadsItsLumps) {
  PackageBuilder pkg;
  pkg.add_text("GAME.GEN", "general").add_text("b.map", "0123456789");
  pkg.write_rpg("game.rpg");
  LumpIndex* index = indexlumpfile("game.rpg", true);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->list.count, 2);
  Lump* map = lumpindex_find(*index, "b.map");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(lumpindex_find(*index, "GAME.GEN"), nullptr);  // names are lower-cased
  ASSERT_NE(lumpindex_find(*index, "game.gen"), nullptr);
  // The first lump takes 9 bytes of name with its zero, 4 of size and 7 of data; the second's
  // header adds 6 and 4. That makes 30 bytes before the data, and offsets count from 1, giving 31.
  EXPECT_EQ(static_cast<LumpedLump*>(map)->offset, 9 + 4 + 7 + 6 + 4 + 1);

  char buf[16] = {};
  // Ten bytes are asked for at position 7 of 10, so the three that remain are read and counted.
  EXPECT_EQ(lump_read(map, 7, buf, 10), 3);
  EXPECT_EQ(std::string(buf, 3), "789");

  LumpStream* s = lumpstream_open(map);
  // Four back from the end of 10 bytes is position 6.
  EXPECT_EQ(lumpstream_seek(s, -4, 2), 6);
  EXPECT_EQ(lumpstream_read(s, buf, 2, 5), 2);  // 4 bytes left: two whole items
  EXPECT_EQ(std::string(buf, 4), "6789");
  // Seeks beyond either end stop at that end, 10 and then 0, and return the position reached.
  EXPECT_EQ(lumpstream_seek(s, 100, 0), 10);
  EXPECT_EQ(lumpstream_seek(s, -100, 1), 0);
  lumpstream_close(s);

  ASSERT_EQ(plat_makedir(dir.file("out")), 0);
  // Success is reported as -1, not 0.
  EXPECT_EQ(lump_writetofile(map, dir.file("out")), -1);
  EXPECT_EQ(read_text_file(dir.file("out/b.map")), "0123456789");

  LogCapture log;
  LumpIndex_debug(*index);
  EXPECT_FALSE(log.contains("error"));
  EXPECT_TRUE(log.contains("  at 31 len 10"));
  lumpindex_destroy(*index);
  delete index;
}

TEST_F(LumpIndexTest, CorruptOrEmptyArchivesGiveNoIndex) {
  struct {
    std::vector<uint8_t> bytes;
    const char* log;
  } cases[] = {
      {{}, "corrupt lump file in.rpg : garbage"},
      {lump_bytes(std::string(50, 'a'), {}), "lump name too long"},
      {lump_bytes("../x", {}), "unallowable lump name '../x'"},
      {{'a', 0, 0, 0, 9, 0, 'x'}, "in.rpg: corrupt lump size 9 exceeds source size 7"},
  };
  // An empty archive is refused here, although unlumping one succeeds. The last case has size
  // bytes 0 0 9 0, which mean 9, in an archive of only 7 bytes.
  for (const auto& c : cases) {
    write_file("in.rpg", c.bytes);
    LogCapture log;
    EXPECT_EQ(indexlumpfile("in.rpg", false), nullptr) << c.log;
    EXPECT_TRUE(log.contains(c.log)) << c.log;
  }
  LogCapture log;
  EXPECT_EQ(indexlumpfile("absent.rpg", false), nullptr);
  EXPECT_TRUE(log.contains("indexlumpfile: could not read absent.rpg"));
}

TEST_F(LumpIndexTest, BucketsListAndRemoval) {
  LumpIndex index;
  lumpindex_init(index);
  // Many lumps, so that buckets hold chains.
  for (int i = 0; i < 1200; ++i) {
    LumpedLump* l = new LumpedLump;
    l->name = "l" + std::to_string(i);
    // The index takes over the lump; the test keeps no pointer of its own.
    lumpindex_add(index, l);
  }
  Lump* mid = lumpindex_find(index, "l600");
  ASSERT_NE(mid, nullptr);
  lumpindex_remove(index, mid);
  // Removal clears the owner and hands the lump back to the caller, who must delete it.
  EXPECT_EQ(mid->owner, nullptr);
  EXPECT_EQ(lumpindex_find(index, "l600"), nullptr);
  EXPECT_EQ(index.list.count, 1199);
  // Samples every 97th lump to see that unlinking one from its chain has not cut off others.
  for (int i = 0; i < 1200; i += 97)
    if (i != 600) {
      EXPECT_NE(lumpindex_find(index, "l" + std::to_string(i)), nullptr) << i;
    }
  delete static_cast<LumpedLump*>(mid);
  LogCapture log;
  LumpIndex_debug(index);
  EXPECT_FALSE(log.contains("error"));
  lumpindex_destroy(index);
}

TEST_F(LumpIndexTest, FolderIndexAndTemporaryFileLumps) {
  plat_makedir(dir.file("pkg"));
  write_file(dir.file("pkg/a.gen"), {'a', 'b', 'c'});
  LumpIndex* index = indexlumpfolder(dir.file("pkg"));
  Lump* a = lumpindex_find(*index, "a.gen");
  ASSERT_NE(a, nullptr);
  char buf[4] = {};
  LogCapture log;
  // A FileLump must be opened before it is read; otherwise the read returns 0 bytes and logs.
  EXPECT_EQ(lump_read(a, 0, buf, 3), 0);
  EXPECT_TRUE(log.contains("open FileLump before read"));
  lump_open(a);
  EXPECT_EQ(lump_read(a, 1, buf, 3), 2);
  EXPECT_EQ(std::string(buf, 2), "bc");
  lump_close(a);
  EXPECT_EQ(lump_writetofile(a, dir.path()), -1);  // a FileLump writes nothing, but the call succeeds
  lumpindex_destroy(*index);
  delete index;

  // A lump of an archive becomes a temporary file in the temporary folder,
  // gone again when its last opener closes it.
  write_file("game.rpg", lump_bytes("x.bin", {'x', 'y'}));
  LumpIndex* archive = indexlumpfile("game.rpg", true);
  ASSERT_NE(archive, nullptr);
  plat_makedir(dir.file("tmp"));
  // The trailing slash is part of the value, since names are appended to temp_folder directly.
  temp_folder = dir.file("tmp") + "/";
  FileLump* f = lump_to_filelump(lumpindex_find(*archive, "x.bin"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(read_file(f->filename), (std::vector<uint8_t>{'x', 'y'}));
  EXPECT_NE(f->filename.find("_x.bin"), std::string::npos);
  // Copied now, so that the check after the last close needs nothing from f.
  std::string path = f->filename;
  // The conversion already counts as one opener. This makes two, so the first close leaves the
  // file in place and the second deletes it.
  lump_open(f);
  lump_close(f);
  EXPECT_TRUE(file_present(path));
  lump_close(f);
  EXPECT_FALSE(file_present(path));
  // Reset before the test ends, because the global would otherwise name a folder that is gone.
  temp_folder.clear();
  lumpindex_destroy(*archive);
  delete archive;
}

}  // namespace
