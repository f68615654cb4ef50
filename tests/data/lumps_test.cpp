/*
 * Tests both directions of the archive format: unpacking lumps into a folder and packing listed
 * files into an archive, with the name matching that filters and searches use. A lump is a name, a
 * zero byte, four size bytes and the data, one after another with no table of contents, so a
 * reader must walk from the start and cannot continue past a damaged header. The tests therefore
 * check three things together: the result code, the files left on disk and the log. Lumps before
 * the damage must still be extracted.
 */
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "data/lumps.h"
#include "platform/platform.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/package_builder.h"
#include "tests/support/test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Joins the parts in order, which lets a case put a damaged header between well-formed lumps.
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
Bytes str(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes filled(size_t n, uint8_t v) { return Bytes(n, v); }

// The files of the current folder other than the archive and the log.
std::map<std::string, Bytes> extracted(const TempDir& dir) {
  std::vector<PlatDirEntry> entries;
  plat_list_dir(dir.path(), entries);
  // A map keyed by name makes the comparison independent of the order in which the folder is
  // listed.
  std::map<std::string, Bytes> out;
  for (const PlatDirEntry& e : entries)
    if (e.name != "in.rpg" && e.name != "g_debug.txt" && !e.is_dir) out[e.name] = read_file(dir.file(e.name));
  return out;
}

// One row of the table: an archive and a filter go in; files, log line and result are expected
// out.
struct UnlumpCase {
  const char* what;
  Bytes archive;
  // Empty extracts everything.
  std::string filter;
  std::map<std::string, Bytes> files;
  std::string log;  // a part of the one expected log line; empty: nothing logged
  UnlumpResult result;
};

// 50 characters is the longest name unlumping and packing accept; 51 is the first length refused.
const std::string name50(50, 'n');
const std::string name51(51, 'n');

std::vector<UnlumpCase> unlump_cases() {
  // Seven name bytes, the zero, then size bytes 0 0 3 0 and three bytes of data. The first two
  // size bytes are the high half and the last two the low half, each with its low byte first: 0 0
  // 0x10 0x27 is 0x2710 = 10000, and 1 0 0 0 is 65536.
  Bytes foo = {'F', 'O', 'O', '.', 'G', 'E', 'N', 0, 0, 0, 3, 0, 'a', 'b', 'c'};
  // Mostly placed after a damaged lump, where its absence from the results proves that the walk
  // stopped.
  Bytes bar = {'b', 'a', 'r', '.', 'm', 'a', 'p', 0, 0, 0, 1, 0, 'z'};
  // Two checks guard a size. It is first compared with the whole archive: 256 against 15 + 3 + 5 +
  // 1 = 24 bytes fails, as does a negative size. A size of 9 passes that in a 26-byte archive, but
  // only 3 bytes remain, so it runs past the end. A header that is itself cut off counts as a
  // normal end. With a filter that has no wildcard the walk ends at the first match, so the second
  // foo.gen and the bad name "x y" are not reached.
  return {
      {"upper-case names are lower-cased", cat({foo, bar}), "", {{"foo.gen", str("abc")}, {"bar.map", str("z")}}, "",
       UNLUMP_OK},
      {"size bytes 00 00 10 27 are 10000", cat({str("big"), {0, 0, 0, 0x10, 0x27}, filled(10000, 7)}), "",
       {{"big", filled(10000, 7)}}, "", UNLUMP_OK},
      {"size bytes 01 00 00 00 are 65536", cat({str("big"), {0, 1, 0, 0, 0}, filled(65536, 9), bar}), "",
       {{"big", filled(65536, 9)}, {"bar.map", str("z")}}, "", UNLUMP_OK},
      {"a 50-character name is extracted", lump_bytes(name50, str("x")), "", {{name50, str("x")}}, "", UNLUMP_OK},
      {"a 51-character name stops after the lumps before it", cat({foo, lump_bytes(name51, str("x")), bar}), "",
       {{"foo.gen", str("abc")}}, "corrupt lump file in.rpg : lump name too long", UNLUMP_CORRUPT},
      {"a blank in a name stops", cat({foo, lump_bytes("a b", str("x")), bar}), "", {{"foo.gen", str("abc")}},
       "corrupt lump file in.rpg : unallowable lump name 'a b'", UNLUMP_CORRUPT},
      {"a slash in a name stops", lump_bytes("../x", str("x")), "", {}, "unallowable lump name '../x'",
       UNLUMP_CORRUPT},
      {"the name .. is refused", lump_bytes("..", str("x")), "", {}, "unallowable lump name '..'", UNLUMP_CORRUPT},
      {"the name . is refused", lump_bytes(".", str("x")), "", {}, "unallowable lump name '.'", UNLUMP_CORRUPT},
      {"an empty name is refused", cat({foo, lump_bytes("", str("x"))}), "", {{"foo.gen", str("abc")}},
       "unallowable lump name ''", UNLUMP_CORRUPT},
      {"a size larger than the archive stops", cat({foo, str("bad"), {0, 0, 0, 0, 1}, str("x")}), "",
       {{"foo.gen", str("abc")}}, "in.rpg: corrupt lump size 256 exceeds source size 24", UNLUMP_CORRUPT},
      {"a size with its top bit set stops", cat({str("bad"), {0, 0, 0x80, 0, 0}, str("x")}), "", {},
       "in.rpg: corrupt lump size -2147483648 exceeds source size 9", UNLUMP_CORRUPT},
      {"a size past the end of the data stops", cat({foo, str("cut"), {0, 0, 0, 9, 0}, str("abc")}), "",
       {{"foo.gen", str("abc")}}, "in.rpg: corrupt lump size 9 runs past the end", UNLUMP_CORRUPT},
      {"an empty archive extracts nothing", {}, "", {}, "", UNLUMP_OK},
      {"a name that ends with the file ends quietly", cat({foo, str("tail.gen")}), "", {{"foo.gen", str("abc")}},
       "", UNLUMP_OK},
      {"a size cut short ends quietly", cat({foo, str("tail"), {0, 0, 0}}), "", {{"foo.gen", str("abc")}}, "",
       UNLUMP_OK},
      {"an empty last lump is extracted", cat({foo, lump_bytes("empty", {})}), "",
       {{"foo.gen", str("abc")}, {"empty", {}}}, "", UNLUMP_OK},
      {"a single filter stops at its first match",
       cat({lump_bytes("foo.gen", str("1")), lump_bytes("foo.gen", str("2")), lump_bytes("x y", {})}), "foo.gen",
       {{"foo.gen", str("1")}}, "", UNLUMP_OK},
      {"an upper-case filter is lower-cased", cat({foo, bar}), "FOO.GEN", {{"foo.gen", str("abc")}}, "", UNLUMP_OK},
      {"*.gen takes names with a character before .gen",
       cat({lump_bytes("a.gen", str("1")), bar, lump_bytes(".gen", str("2")), lump_bytes("cc.gen", str("3"))}),
       "*.gen", {{"a.gen", str("1")}, {"cc.gen", str("3")}}, "", UNLUMP_OK},
      {"a filter that matches nothing extracts nothing", cat({foo, bar}), "absent.lmp", {}, "", UNLUMP_OK},
  };
}

class UnlumpTable : public TempDirTest {};

TEST_F(UnlumpTable, ArchiveBytesGiveFilesAndLogLines) {
  for (const UnlumpCase& c : unlump_cases()) {
    SCOPED_TRACE(c.what);
    TempDir here;  // a fresh folder per case; the archive is named in.rpg inside it
    write_file(here.file("in.rpg"), c.archive);
    LogCapture log;
    // The archive is named relative to the current folder and the target is empty, so the files
    // land beside it.
    EXPECT_EQ(unlump_matching("in.rpg", c.filter, ""), c.result);
    EXPECT_EQ(extracted(here), c.files);
    if (c.log.empty()) {
      EXPECT_TRUE(log.lines().empty());
    } else {
      // Asserted, because the next line indexes the first log line and would read outside an empty
      // vector.
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_NE(log.lines()[0].find(c.log), std::string::npos) << log.lines()[0];
    }
  }
}

class Unlump : public TempDirTest {};

TEST_F(Unlump, BuiltPackageUnlumpsByteExactIntoTheWorkingFolder) {
  Bytes big(300000);
  // i * 31 alone repeats every 256 bytes. Adding i >> 9 shifts the pattern by one each 512 bytes
  // (byte 0 is 0, byte 512 is 1), so data written at the wrong offset can be noticed.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 31 + (i >> 9));
  PackageBuilder pkg;
  pkg.add_gen("GAME", {5, -1, 32767})
      .add_records("game.dt0", {{1, 2, 3}, {-4}}, 318)
      .add("game.til", big)
      .add_text("ARCHINYM.LMP", "game\r\n");
  pkg.write_rpg("game.rpg");
  ASSERT_EQ(plat_makedir(dir.file("playing.tmp")), 0);
  // The target folder works with a trailing slash, as here, or without one, as in the tests below.
  EXPECT_EQ(unlump_all("game.rpg", dir.file("playing.tmp") + "/"), UNLUMP_OK);
  for (const auto& [name, data] : pkg.lumps()) {
    // Lumps are written under lower-case names: ARCHINYM.LMP becomes archinym.lmp.
    std::string path = dir.file("playing.tmp/" + plat_lower(name));
    ASSERT_TRUE(file_present(path)) << name;
    EXPECT_EQ(read_file(path), data) << name;
  }
}

TEST_F(Unlump, ExistingFilesAreReplaced) {
  // Longer than the new content, so an overwrite without truncation would leave 98 old bytes
  // behind.
  write_file("foo.gen", filled(100, 1));
  write_file("in.rpg", lump_bytes("foo.gen", str("ab")));
  EXPECT_EQ(unlump_all("in.rpg", dir.path()), UNLUMP_OK);
  EXPECT_EQ(read_file("foo.gen"), str("ab"));
}

TEST_F(Unlump, MissingArchiveDoesNothing) {
  LogCapture log;
  // An unreadable archive has its own result and logs nothing, so the caller has only the return
  // value to go by.
  EXPECT_EQ(unlump_all("absent.rpg", ""), UNLUMP_UNREADABLE);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(Unlump, AFailedWriteStopsAndIsReported) {
  write_file("in.rpg", cat({lump_bytes("a.gen", str("1")), lump_bytes("b.gen", str("2"))}));
  LogCapture log;
  // Unlumping does not create the target folder. Both lumps would fail, yet only the first failure
  // is logged.
  EXPECT_EQ(unlump_all("in.rpg", dir.file("no/such/folder")), UNLUMP_WRITE_FAILED);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("could not write"), std::string::npos);
}

TEST_F(Unlump, ALinkInTheTargetFolderIsNotFollowed) {
  ASSERT_EQ(plat_makedir(dir.file("out")), 0);
  write_file("victim", str("keep"));
  ASSERT_EQ(symlink(dir.file("victim").c_str(), dir.file("out/a.gen").c_str()), 0);
  write_file("in.rpg", lump_bytes("a.gen", str("evil")));
  LogCapture log;
  // The link counts as a failed write, and the file it points to keeps its content.
  EXPECT_EQ(unlump_all("in.rpg", dir.file("out")), UNLUMP_WRITE_FAILED);
  EXPECT_EQ(read_file("victim"), str("keep"));
}

// Enough lumps that several writers take part while the walk goes on.
Bytes many_lumps(int count) {
  Bytes out;
  for (int i = 0; i < count; ++i) {
    // Sizes grow by 37 bytes, from an empty lump 0 to 14763 bytes for lump 399. The fill byte is
    // the number modulo 256, so lump 300 is filled with 44.
    Bytes data(static_cast<size_t>(i * 37 % 20000), static_cast<uint8_t>(i));
    Bytes one = lump_bytes("l" + std::to_string(i) + ".bin", data);
    out.insert(out.end(), one.begin(), one.end());
  }
  return out;
}

TEST_F(Unlump, ManyLumpsLaterRepeatsWinAndACorruptHeadKeepsTheRest) {
  // l0.bin occurs three times and l399.bin twice. Archive order must decide which content stays,
  // even when several writers are at work, and the bad name at the end must not cost any lump
  // before it.
  write_file("in.rpg", cat({many_lumps(400), lump_bytes("l0.bin", str("second")), lump_bytes("l399.bin", str("b")),
                            lump_bytes("l0.bin", str("third")), lump_bytes("bad name", {})}));
  ASSERT_EQ(plat_makedir(dir.file("out")), 0);
  LogCapture log;
  EXPECT_EQ(unlump_all("in.rpg", dir.file("out")), UNLUMP_CORRUPT);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("unallowable lump name 'bad name'"), std::string::npos);
  EXPECT_EQ(read_file("out/l0.bin"), str("third"));
  EXPECT_EQ(read_file("out/l399.bin"), str("b"));
  // Leaves out 0 and 399, whose content was replaced by the repeats.
  for (int i = 1; i < 399; ++i)
    EXPECT_EQ(read_file("out/l" + std::to_string(i) + ".bin"), Bytes(static_cast<size_t>(i * 37 % 20000), i)) << i;
}

TEST_F(Unlump, AFolderOrFifoAtALumpsNameFailsTheWrite) {
  write_file("in.rpg", many_lumps(100));
  ASSERT_EQ(plat_makedir(dir.file("out")), 0);
  // Lump 60 cannot be written over a folder. It lies in the middle of the run, so other writes may
  // be under way when it fails, and still one line is logged.
  ASSERT_EQ(plat_makedir(dir.file("out/l60.bin")), 0);
  LogCapture log;
  EXPECT_EQ(unlump_all("in.rpg", dir.file("out")), UNLUMP_WRITE_FAILED);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("could not write " + dir.file("out/l60.bin")), std::string::npos);
  // Nobody reads the FIFO: it must be refused, not waited on.
  ASSERT_EQ(mkfifo(dir.file("fifo.bin").c_str(), 0600), 0);
  write_file("one.rpg", lump_bytes("fifo.bin", str("x")));
  // Opening a FIFO for writing normally blocks until a reader appears, so a mistake here would
  // hang the test instead of failing it.
  EXPECT_EQ(unlump_all("one.rpg", dir.path()), UNLUMP_WRITE_FAILED);
}

TEST(WildcardMatch, Cases) {
  // An empty pattern matches any name. A star needs at least one character, so "a*c" rejects "ac",
  // but at the end of a pattern it may match nothing, so "ab*" takes "ab". "?" stands for exactly
  // one character. For "abcbc" against "*bc" the first "bc" leaves text over, so the matcher must
  // go on to the second. Case counts here; callers lower-case both sides first.
  struct {
    const char* name;
    const char* pattern;
    int expect;
  } cases[] = {
      {"", "*", 1},          {"abc", "", 1},         {"abcd", "ab?", 0},    {"ac", "a*c", 0},
      {"abc", "a*c", 1},     {"x.rpg", "*.rpg", 1},  {".rpg", "*.rpg", 0},  {"abc", "abc", 1},
      {"abc", "abd", 0},     {"abc", "ab", 0},       {"ab", "abc", 0},      {"abc", "a?c", 1},
      {"abc", "ab*", 1},     {"ab", "ab*", 1},       {"abcbc", "*bc", 1},   {"abcbd", "*bc", 0},
      {"aXbYc", "a*b*c", 1}, {"ABC", "abc", 0},      {"", "", 1},           {"", "?", 0},
      {"abc", "**", 1},      {"abc", "a**", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(wildcard_match(c.name, c.pattern), c.expect) << c.name << " ~ " << c.pattern;
}

class LumpHasMatch : public TempDirTest {};

TEST_F(LumpHasMatch, FindsMatchesAndStopsAtCorruption) {
  write_file("in.rpg", cat({lump_bytes("A.GEN", str("1")), lump_bytes("b.hsp", str("2")),
                            lump_bytes("bad name", {}), lump_bytes("c.map", {})}));
  // A match is reported as -1. Both searches end before the bad name, so they never meet it.
  EXPECT_EQ(lumpfile_has_match("in.rpg", "B.HSP"), -1);
  EXPECT_EQ(lumpfile_has_match("in.rpg", "*.gen"), -1);
  LogCapture log;
  // c.map exists but lies behind the bad name, where the walk stops, so it counts as not found.
  EXPECT_EQ(lumpfile_has_match("in.rpg", "c.map"), 0);
  EXPECT_TRUE(log.contains("unallowable lump name 'bad name'"));
  // The empty pattern would match any lump, so the 0 comes from the archive being absent.
  EXPECT_EQ(lumpfile_has_match("absent.rpg", ""), 0);
}

class LumpFiles : public TempDirTest {};

TEST_F(LumpFiles, WritesTheFormatAndSkipsBadOrMissingNames) {
  ASSERT_EQ(plat_makedir(dir.file("src")), 0);
  write_file("src/foo.gen", str("abc"));
  write_file("src/Bar.map", {});
  // Lines end in CR LF, and the CR must not become part of a name. Names that are not allowed are
  // logged and skipped; a listed file that does not exist is skipped without a word.
  write_text_file("list.txt", "foo.gen\r\nbad name\r\nmissing.bin\r\n..\r\nBar.map\r\n");
  LogCapture log;
  EXPECT_TRUE(lumpfiles("list.txt", "out.rpg", dir.file("src")));
  // Files are opened under their listed spelling but stored in upper case. The empty Bar.map still
  // gets a header, with size 0.
  Bytes expect = {'F', 'O', 'O', '.', 'G', 'E', 'N', 0, 0, 0, 3, 0, 'a', 'b', 'c',
                  'B', 'A', 'R', '.', 'M', 'A', 'P', 0, 0, 0, 0, 0};
  EXPECT_EQ(read_file("out.rpg"), expect);
  EXPECT_TRUE(log.contains("lumpfiles: bad lump name 'BAD NAME'"));
  EXPECT_TRUE(log.contains("lumpfiles: bad lump name '..'"));
  EXPECT_FALSE(log.contains("missing"));
  EXPECT_FALSE(lumpfiles("absent.txt", "none.rpg", ""));
  // Without a list no archive may be created, not even an empty one.
  EXPECT_FALSE(file_present("none.rpg"));
}

TEST_F(LumpFiles, AcceptsFiftyCharactersAndRefusesFiftyOne) {
  write_file(name50, str("5"));
  write_file(name51, str("6"));
  // The refused name comes first, to show that the rest of the list is still packed.
  write_text_file("list.txt", name51 + "\n" + name50 + "\n");
  LogCapture log;
  EXPECT_TRUE(lumpfiles("list.txt", "out.rpg", dir.path()));
  std::string upper50(50, 'N');
  EXPECT_EQ(read_file("out.rpg"), lump_bytes(upper50, str("5")));
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
