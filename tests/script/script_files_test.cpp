// Compiled script files: hand-written bytes against the assembler, every
// header length and version, and the files that are refused.
#include <string>
#include <vector>

#include "data/game_paths.h"
#include "platform/platform.h"
#include "tests/support/script_fixture.h"

namespace {

// global 0 := 1 + 2, as the format lays it out: a version-2 header of 12 bytes
// (no string table), then 23 32-bit words.
std::vector<uint8_t> example_bytes() {
  // Header fields are little-endian: the header length at byte 0, the version at byte 6 and the
  // string table's byte offset at byte 8, where 0 means there is none.
  std::vector<uint8_t> bytes = {12, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0};
  // A flow, math or command node is its kind, its id, its argument count and then the positions of
  // its arguments; a number is kind 1, the value and a 0. Positions count words from the start of
  // the body, not of the file, so 4 is byte 12 + 4 x 4 = 28.
  std::vector<uint8_t> body = words32({
      2, 0, 1, 4,         // 0: do, one statement at 4
      5, 16, 2, 9, 12,    // 4: set variable (9) to (12)
      1, 0, 0,            // 9: number 0 (global 0)
      5, 6, 2, 17, 20,    // 12: add (17) and (20)
      1, 1, 0,            // 17: number 1
      1, 2, 0,            // 20: number 2
  });
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

// A 16-bit file (header 4): a root do with no statements, padded to `words` body words.
std::vector<uint8_t> padded_script(int words) {
  // A header of 4 bytes has room for the header length and the variable count and nothing else,
  // which is why such a file is read as 16-bit words.
  std::vector<int> w = {4, 0};
  std::vector<int> body(static_cast<size_t>(words), 0);
  // Kind 2, id 0 and count 0 make an empty do, so three words are the least that hold one; a
  // shorter body stays all zeros.
  if (words >= 3) body[0] = 2;
  w.insert(w.end(), body.begin(), body.end());
  return words_to_bytes(w);
}

using ScriptFiles = ScriptTest;

TEST_F(ScriptFiles, HandWrittenExampleIsWhatTheAssemblerWritesAndRuns) {
  std::vector<uint8_t> bytes = example_bytes();
  // 12 header bytes + 23 words x 4 = 104.
  EXPECT_EQ(bytes.size(), 104u);
  EXPECT_EQ(assembled_file("(script 1 example (do (set g0 (add 1 2))))", "1.hsz"), bytes);
  // The hand-written bytes are what runs, so the loader is tested without relying on the
  // assembler.
  script_bytes(1, bytes);
  ASSERT_TRUE(run(1));
  EXPECT_EQ(script_globals[0], 3);
  EXPECT_EQ(current_script_index, -1);
  EXPECT_TRUE(script_errors().empty()) << script_errors()[0];
}

// Each header length gives the fields the format says; every one of them runs.
TEST_F(ScriptFiles, HeaderLengthsAndVersions) {
  struct Case {
    int header, version;
    // 999 is what a script gets when its header, below 6 bytes, has no room for an argument count.
    // word_size is in bytes: 4 needs a header of at least 8 bytes, which reaches the version, and
    // a version of 1 or above; otherwise it is 2.
    int arguments, word_size;
  } cases[] = {
      {4, 2, 999, 2}, {5, 2, 999, 2}, {6, 2, 1, 2},  {7, 2, 1, 2},  {8, 0, 1, 2},  {8, -1, 1, 2},
      {8, 1, 1, 4},   {8, 2, 1, 4},   {9, 2, 1, 4},  {10, 2, 1, 4}, {11, 0, 1, 2}, {12, 2, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("header " + std::to_string(c.header) + " version " + std::to_string(c.version));
    // Script 1 is written anew in each round, so the cached copy has to go first or the previous
    // header's script would be loaded again. Clearing global 0 makes sure the 42 comes from this
    // round.
    killscripts_and_cache();
    script_globals[0] = 0;
    std::string source = "(script 1 s :header " + std::to_string(c.header) + " :version " +
                         std::to_string(c.version) + " :vars 2 :args 1 (do (set g0 (add 40 2)) (set l1 5)))";
    std::vector<uint8_t> file = assembled_file(source, "1.hsz");
    // The root do takes 3 words and 2 positions, 5 in all. The first set is 5 + 3 for its global +
    // 5 for the add + 3 + 3 for its numbers, 19; the second is 5 + 3 + 3, 11. 5 + 19 + 11 = 35.
    const int body_words = 35;
    // For example 4 + 35 x 2 = 74 bytes with the shortest header and 12 + 35 x 4 = 152 with the
    // longest.
    EXPECT_EQ(file.size(), static_cast<size_t>(c.header + body_words * c.word_size));
    script_bytes(1, file);
    CachedScript* s = load_script(1);
    ASSERT_NE(s, nullptr);
    // The loaded size counts words, so it is the same for both word sizes.
    EXPECT_EQ(s->size, body_words);
    EXPECT_EQ(s->variables, 2);
    EXPECT_EQ(s->arguments, c.arguments);
    EXPECT_EQ(s->string_table, 0);
    ASSERT_TRUE(run(1));
    EXPECT_EQ(script_globals[0], 42);
  }
  EXPECT_TRUE(script_errors().empty()) << script_errors()[0];
}

TEST_F(ScriptFiles, StringTableOffsetByHeaderLength) {
  // Header 10, version 0: a 16-bit offset of 20 bytes is word (20 - 10) / 2 of the body.
  std::vector<int> h10 = {10, 0, 0, 0, 20, 2, 0, 0, 0, 0, 0, 0};
  write_file(dir.file("1.hsz"), words_to_bytes(h10));
  // Header 11 has no string table, whatever bytes 8 and 9 hold.
  std::vector<uint8_t> h11 = words_to_bytes({11, 0, 0, 0, 20});
  // Five 16-bit words fill 10 bytes, so one more byte completes the odd header length; without it
  // the body would be read one byte off.
  h11.push_back(0);
  std::vector<uint8_t> body = words_to_bytes({2, 0, 0, 0, 0, 0});
  h11.insert(h11.end(), body.begin(), body.end());
  write_file(dir.file("2.hsz"), h11);
  // Header 12: a 32-bit byte offset.
  std::vector<uint8_t> h12 = {12, 0, 0, 0, 0, 0, 2, 0, 28, 0, 0, 0};
  std::vector<uint8_t> body32 = words32({2, 0, 0, 5, 0x6948});
  h12.insert(h12.end(), body32.begin(), body32.end());
  write_file(dir.file("3.hsz"), h12);

  ASSERT_NE(load_script(1), nullptr);
  EXPECT_EQ(load_script(1)->string_table, 5);
  ASSERT_NE(load_script(2), nullptr);
  EXPECT_EQ(load_script(2)->string_table, 0);
  CachedScript* s = load_script(3);
  ASSERT_NE(s, nullptr);
  // The byte offset 28 becomes (28 - 12) / 4 = 4, the last of the five body words.
  EXPECT_EQ(s->string_table, 4);
  EXPECT_EQ(s->size, 5);
  EXPECT_TRUE(script_errors().empty());
}

TEST_F(ScriptFiles, RefusedFiles) {
  // Only the 12 header bytes, so the body is empty. Loading accepts that.
  std::vector<uint8_t> small_table = {12, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0};
  // Several rows come in pairs around a limit. 10 bytes is the smallest file that loads, and 65536
  // words the largest body; a single word more is reported as 1%. The string table rows have 8
  // words, 16 bytes: an offset of 16 is the very end and passes, 18 is past it, and 8 falls inside
  // the 10-byte header.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* error;  // "" when the file loads
  } cases[] = {
      {"9 bytes", std::vector<uint8_t>{10, 0, 0, 0, 0, 0, 0, 0, 0}, "Scripterr(6): script 1 corrupt (9 bytes)"},
      {"10 bytes", std::vector<uint8_t>{10, 0, 0, 0, 0, 0, 0, 0, 0, 0}, ""},
      {"header 3", words_to_bytes({3, 0, 0, 0, 0}), "Scripterr(6): script 1 is corrupt (header length 3)"},
      {"header -2", words_to_bytes({-2, 0, 0, 0, 0}), "Scripterr(6): script 1 is corrupt (header length -2)"},
      {"version 3", words_to_bytes({8, 0, 0, 3, 2, 0, 0, 0}), "Scripterr(6): script 1 is in an unsupported format"},
      {"65536 words", padded_script(65536), ""},
      {"65537 words", padded_script(65537), "Scripterr(6): Script 1 exceeds maximum size by 1%"},
      {"table at the end", words_to_bytes({10, 0, 0, 0, 16, 2, 0, 0}), ""},
      {"table past the end", words_to_bytes({10, 0, 0, 0, 18, 2, 0, 0}),
       "Scripterr(6): Script 1 corrupt; bad string table offset"},
      {"table before the body", words_to_bytes({10, 0, 0, 0, 8, 2, 0, 0}),
       "Scripterr(6): Script 1 corrupt; bad string table offset"},
      {"shorter than its header", small_table, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows all use id 1, so a script cached by an earlier row would be returned in place of
    // the new file. The log is cleared too, because the count of errors is checked per row.
    killscripts_and_cache();
    log.clear();
    script_bytes(1, c.bytes);
    CachedScript* s = load_script(1);
    if (std::string(c.error).empty()) {
      EXPECT_NE(s, nullptr);
      EXPECT_TRUE(script_errors().empty());
    } else {
      EXPECT_EQ(s, nullptr);
      ASSERT_EQ(script_errors().size(), 1u);
      EXPECT_EQ(script_errors()[0], c.error);
    }
  }
  EXPECT_EQ(scripts_loaded_count, 1) << "only the last, loadable file is cached";
}

TEST_F(ScriptFiles, SixteenBitWordsAreSignExtended) {
  // Version 0 gives 16-bit words. -5 is stored as 65531 and would come back as that without sign
  // extension; 32767 and -32768 are the ends of the range.
  scripts("(script 1 s :version 0 (do (set g0 -5) (set g1 32767) (set g2 -32768)))");
  ASSERT_TRUE(run(1));
  EXPECT_EQ(script_globals[0], -5);
  EXPECT_EQ(script_globals[1], 32767);
  EXPECT_EQ(script_globals[2], -32768);
}

TEST_F(ScriptFiles, LookedForInTheTemporaryThenTheWorkingFolder) {
  std::string work = dir.file("work");
  plat_makedir(work);
  working_folder = work;
  auto setter = [](int value, const char* ext) {
    return assembled_file("(script 1 s :ext " + std::string(ext) + " (do (set g0 " + std::to_string(value) + ")))",
                          std::string("1.") + ext);
  };
  // The files are added from the last place searched to the first and the earlier ones stay, so
  // each run shows that the new one wins: .hsx in the working folder gives 3, .hsx in the
  // temporary folder 2, .hsz there 1. The cache is emptied in between, or the first script would
  // keep running.
  write_file(work + "/1.hsx", setter(3, "hsx"));
  ASSERT_TRUE(run(1));
  EXPECT_EQ(script_globals[0], 3);
  killscripts_and_cache();
  write_file(dir.file("1.hsx"), setter(2, "hsx"));
  ASSERT_TRUE(run(1));
  EXPECT_EQ(script_globals[0], 2);
  killscripts_and_cache();
  write_file(dir.file("1.hsz"), setter(1, "hsz"));
  ASSERT_TRUE(run(1));
  EXPECT_EQ(script_globals[0], 1);

  EXPECT_EQ(load_script(2), nullptr);
  EXPECT_EQ(script_errors().back(), "Scripterr(6): script id 2 does not exist");
}

// A literal is read only when all of it lies in the body.
TEST_F(ScriptFiles, StringLiterals) {
  scripts("(script 1 s (do (cmd 251 0 \"Hello, world\") (cmd 251 1 \"\")))");
  CachedScript* s = load_script(1);
  ASSERT_NE(s, nullptr);
  std::string text;
  ASSERT_TRUE(script_string_literal(*s, 0, text));
  EXPECT_EQ(text, "Hello, world");
  // Offsets count words from the start of the string table, and characters are packed four to a
  // word: 1 + 12 / 4 = 4.
  ASSERT_TRUE(script_string_literal(*s, 4, text));  // after 1 length word and 3 of characters
  EXPECT_EQ(text, "");
  EXPECT_TRUE(script_errors().empty());

  // Past the body, before it, and a length that runs past its end.
  s->code[static_cast<size_t>(s->string_table)] = 17;
  for (int offset : {0, 5, -1 - s->string_table}) {
    SCOPED_TRACE(offset);
    log.clear();
    // A refused literal must leave the caller's string as it was.
    text = "unchanged";
    EXPECT_FALSE(script_string_literal(*s, offset, text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(script_errors(), std::vector<std::string>{"Scripterr(6): script corrupt: illegal string offset"});
  }
}

// The names, the trigger table and a string table, from the assembler and by hand.
TEST(ScriptAssembler, WritesNamesTriggersAndTextsAsTheFormatsSay) {
  std::vector<AssembledFile> files = assembled(
      "(script 7 hello (do (cmd 251 0 \"Hi!\"))) (script 3 b (do)) (trigger 16386 hello) (trigger 16384 gone)");
  // Two script files, then the name list, then the one trigger table in use.
  ASSERT_EQ(files.size(), 4u);
  // 7.hsz: do (0), command (4), 0 (9), the literal's offset 0 (12); the table from word 15.
  std::vector<uint8_t> hello = {12, 0, 0, 0, 0, 0, 2, 0, 12 + 15 * 4, 0, 0, 0};
  // The text is a length word, 3, then its characters with the first in the lowest byte.
  std::vector<uint8_t> body = words32({2, 0, 1, 4, 6, 251, 2, 9, 12, 1, 0, 0, 1, 0, 0, 3, 'H' | 'i' << 8 | '!' << 16});
  hello.insert(hello.end(), body.begin(), body.end());
  EXPECT_EQ(files[0].name, "7.hsz");
  EXPECT_EQ(files[0].bytes, hello);
  // A name record is 40 bytes: the id and the name's length as 16-bit words, then the name, padded
  // with zeros.
  auto record = [](int id, const std::string& name) {
    std::vector<uint8_t> r = words_to_bytes({id, static_cast<int>(name.size())});
    r.insert(r.end(), name.begin(), name.end());
    r.resize(40, 0);
    return r;
  };
  std::vector<uint8_t> names = record(7, "hello"), b = record(3, "b");
  names.insert(names.end(), b.begin(), b.end());
  EXPECT_EQ(files[2].name, "plotscr.lst");
  EXPECT_EQ(files[2].bytes, names);
  // A trigger's record is its number less 16384, whatever the order in the source. 16384 is record
  // 0 and gets id 0 because no script is called gone; 16385 is a gap, left as 40 zero bytes; 16386
  // is record 2.
  std::vector<uint8_t> lookup = record(0, "gone"), none(40, 0), hello_rec = record(7, "hello");
  lookup.insert(lookup.end(), none.begin(), none.end());
  lookup.insert(lookup.end(), hello_rec.begin(), hello_rec.end());
  EXPECT_EQ(files[3].name, "lookup1.bin");
  EXPECT_EQ(files[3].bytes, lookup);
}

TEST(ScriptAssembler, RefusesWhatIsNotWellFormed) {
  const std::pair<const char*, const char*> cases[] = {
      {"(script 1 a (do (frob 1)))", "line 1: unknown node \"frob\""},
      {"(script 1 a\n (do x))", "line 2: unknown word \"x\""},
      {"(script 1 a (do)", "line 1: a list has no closing \")\""},
      {"(script 1 a (do (call nobody)))", "line 1: no script or id \"nobody\""},
      {"(script 1 a :version 0 (do (set g0 40000)))", "line 1: 40000 does not fit a 16-bit body"},
      {"(script 1 a :version 0 (do \"text\"))", "line 1: texts need a 32-bit body (version 1 or above)"},
      {"(script 1 a (do) (do))", "line 1: a script has one root node, after its options"},
      {"(scrip 1 a (do))", "line 1: expected (script ...) or (trigger NUMBER NAME)"},
  };
  for (const auto& [source, error] : cases) {
    std::vector<AssembledFile> files;
    std::string message;
    EXPECT_FALSE(assemble_scripts(source, files, message)) << source;
    EXPECT_EQ(message, error) << source;
  }
}

}  // namespace
