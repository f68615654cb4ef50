/*
 * Checks how display names and global strings are read out of a game's lumps, by writing small
 * lumps by hand and comparing what the readers return. The fixture points the shared globals
 * working_folder and game_prefix at a temporary folder, the record helpers lay out lengths and
 * characters, and the tests then call the readers on those files. A changed .stt shows in
 * read_global_string() after load_global_strings() has run again. Oversized lengths, records past
 * the end, missing lumps and negative indexes are covered beside the plain cases.
 */
#include "data/names.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/game_paths.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

// Each test gets its own working folder and lump prefix, so the script-name cache
// (keyed by the prefix) never carries names from one test into another.
class NamesTest : public TempDirTest {
 protected:
  // The globals are saved before they are overwritten, so TearDown can put them back for other
  // suites in the same process. global_strings is emptied as well, or a test that loads no lump
  // could still read an earlier test's strings.
  void SetUp() override {
    saved_working = working_folder;
    saved_prefix = game_prefix;
    working_folder = dir.path();
    game_prefix = dir.file("game");
    global_strings.clear();
  }
  void TearDown() override {
    working_folder = saved_working;
    game_prefix = saved_prefix;
    global_strings.clear();
  }
  std::string saved_working, saved_prefix;
};

// A ".stt" of count 11-byte entries; entries are set with put().
struct SttBytes {
  std::vector<uint8_t> bytes;
  explicit SttBytes(size_t size) : bytes(size, 0) {}
  // The length byte is stored as given, apart from chars, so an entry can claim more characters
  // than it holds. Entry 2 has its length at byte 22 and its text from 23. A text longer than 10
  // characters would run into the next entry, and at() throws when a write passes the end.
  SttBytes& put(int n, int length, const std::string& chars) {
    bytes.at(11 * n) = static_cast<uint8_t>(length);
    for (size_t i = 0; i < chars.size(); ++i) bytes.at(11 * n + 1 + i) = static_cast<uint8_t>(chars[i]);
    return *this;
  }
};

// A record of one character per word: length word at `at`, characters after skip words.
std::vector<int> char_record(int words, int at, int length, const std::string& chars, int skip = 0) {
  std::vector<int> r(words, 0);
  r.at(at) = length;
  for (size_t i = 0; i < chars.size(); ++i) r.at(at + 1 + skip + i) = static_cast<unsigned char>(chars[i]);
  return r;
}

// A record of two characters per word (low byte first) after a length word.
std::vector<int> packed_record(int words, int length, const std::string& chars, int first_word = 0,
                               int word0 = 0) {
  std::vector<int> r(words, 0);
  r.at(0) = word0;
  // Written after word0, so with first_word 0 the length replaces it; word0 survives only when the
  // length goes in a later word.
  r.at(first_word) = length;
  // Two characters share a word, the second shifted up 8 bits: "Hi" gives 0x48 | 0x69 << 8 =
  // 0x6948. The |= relies on the words starting at zero.
  for (size_t i = 0; i < chars.size(); ++i)
    r.at(first_word + 1 + i / 2) |= static_cast<unsigned char>(chars[i]) << (8 * (i % 2));
  return r;
}

// Record files: the given records one after the other.
void write_records(const std::string& path, const std::vector<std::vector<int>>& records) {
  std::vector<int> all;
  for (const auto& r : records) all.insert(all.end(), r.begin(), r.end());
  write_words_file(path, all);
}

}  // namespace

TEST_F(NamesTest, GlobalStringsRunOnAndFallBackToTheDefault) {
  // Three whole entries and two bytes make 35 bytes, so entry 3 has its length at byte 33 and a
  // single character at 34.
  SttBytes stt(11 * 3 + 2);
  stt.put(0, 15, "0123456789").put(1, 3, "abcdefghij").put(2, 0, "").put(3, 200, "z");
  write_file(game_prefix + ".stt", stt.bytes);
  load_global_strings();
  struct Case {
    int n, maxlen;
    std::string want;
  };
  // The '\3' in the first expected string is entry 1's length byte, taken as a character once
  // reading runs past entry 0's ten.
  const Case cases[] = {
      {0, 20, std::string("0123456789") + '\3' + "abcd"},  // the last 5 from entry 1's bytes
      {0, 4, "0123"},
      {1, 10, "abc"},
      {2, 10, ""},      // an entry of length 0 is not the default
      {3, 255, "z"},    // cut where the lump ends
      {4, 10, "dflt"},  // the lump is shorter than entry 4
  };
  for (const auto& c : cases) EXPECT_EQ(read_global_string(c.n, "dflt", c.maxlen), c.want) << c.n;

  LogCapture log;
  EXPECT_EQ(read_global_string(-1, "dflt", 10), "dflt");
  EXPECT_EQ(log.lines().size(), 1u);
}

// An entry counts as present when its length byte and one character byte fit. Entry 2 starts at
// byte 22, so 23 bytes give the default although the length is there, and 24 bytes give "Q".
TEST_F(NamesTest, GlobalStringNeedsTwoBytesOfItsEntry) {
  write_file(game_prefix + ".stt", SttBytes(11 * 2 + 1).put(2, 1, "").bytes);
  load_global_strings();
  EXPECT_EQ(read_global_string(2, "dflt", 10), "dflt");
  write_file(game_prefix + ".stt", SttBytes(11 * 2 + 2).put(2, 1, "Q").bytes);
  load_global_strings();
  EXPECT_EQ(read_global_string(2, "dflt", 10), "Q");
}

TEST_F(NamesTest, AnEmptyOrMissingLumpClearsTheLastPackagesStrings) {
  write_file(game_prefix + ".stt", SttBytes(11).put(0, 4, "Life").bytes);
  load_global_strings();
  EXPECT_EQ(read_global_string(0, "HP", 10), "Life");
  write_file(game_prefix + ".stt", {});
  load_global_strings();
  EXPECT_EQ(read_global_string(0, "HP", 10), "HP");

  // Loaded again so that the missing lump has something to clear; the strings are already empty at
  // this point.
  write_file(game_prefix + ".stt", SttBytes(11).put(0, 4, "Life").bytes);
  load_global_strings();
  game_prefix = dir.file("other");
  load_global_strings();
  EXPECT_EQ(read_global_string(0, "HP", 10), "HP");
}

TEST_F(NamesTest, StatNamesComeFromTheirEntriesInStatOrder) {
  SttBytes stt(11 * 30);  // entries 0..29
  stt.put(29, 5, "Magic").put(4, 4, "Hits").put(8, 0, "");
  write_file(game_prefix + ".stt", stt.bytes);
  load_global_strings();
  std::string names[STAT_NAME_COUNT];
  load_stat_names(names);
  EXPECT_EQ(names[6], "Magic");  // entry 29
  EXPECT_EQ(names[11], "Hits");  // entry 4
  EXPECT_EQ(names[8], "");       // entry 8 is present but empty
  EXPECT_EQ(names[7], "Wil");    // entry 30 lies past the lump
  EXPECT_EQ(names[10], "Focus");
}

TEST_F(NamesTest, TagNamesAndConditions) {
  std::vector<std::vector<int>> tmn(8, std::vector<int>(21, 0));
  tmn[5] = char_record(21, 0, 9, "Door open");
  tmn[6] = char_record(21, 0, 3, "   ");
  tmn[7] = char_record(21, 0, 30, std::string(20, 'k'));  // length clamped to the 20 words
  write_records(game_prefix + ".tmn", tmn);

  EXPECT_EQ(tag_name(0), "");
  EXPECT_EQ(tag_name(1), "Never");
  EXPECT_EQ(tag_name(-1), "Always");
  // The sign is dropped to find the record, so -7 reads record 7. Tags 1 and -1 have fixed names
  // instead: record 1 is all zeros here, yet "Never" comes back.
  EXPECT_EQ(tag_name(-7), std::string(20, 'k'));
  EXPECT_EQ(tag_name(5), "Door open");
  EXPECT_EQ(tag_name(40), "");  // past the lump

  EXPECT_EQ(describe_tag_condition(-5, "Tag", "a", "b", "c"), "Tag 5=OFF (Door open)");
  // Tag 6's name is three spaces, which counts as no name, so the brackets are left out.
  EXPECT_EQ(describe_tag_condition(6, "Tag", "a", "b", "c"), "Tag 6=ON");
  EXPECT_EQ(tag_condition_text(0, ""), "0=ON (N/A)");
  EXPECT_EQ(tag_condition_text(-1, "If"), "If 1=OFF (Unchangeable)");
  EXPECT_EQ(choose_string(-1, "a", "b"), "a");
  EXPECT_EQ(choose_string(0, "a", "b"), "b");
}

TEST_F(NamesTest, SetTagNameWritesAZeroPaddedRecord) {
  // No .tmn exists yet, so writing record 2 must also make records 0 and 1: 3 * 42 = 126 bytes,
  // with the new record from byte 84.
  set_tag_name("Bridge", 2);
  std::vector<uint8_t> bytes = read_file(game_prefix + ".tmn");
  ASSERT_EQ(bytes.size(), 42u * 3);
  std::vector<uint8_t> want(42, 0);
  want[0] = 6;
  for (int i = 0; i < 6; ++i) want[2 + 2 * i] = static_cast<uint8_t>("Bridge"[i]);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 84, bytes.end()), want);
  EXPECT_EQ(tag_name(2), "Bridge");

  LogCapture log;
  set_tag_name("Bad", -2);
  EXPECT_EQ(read_file(game_prefix + ".tmn").size(), 42u * 3);
  EXPECT_TRUE(log.contains("set_tag_name"));
}

TEST_F(NamesTest, NamesInsideRecords) {
  // The name's length is at word 24 and its text starts at word 26, because skip is 1. Record 0 is
  // filled with 9s so that reading the wrong record cannot give "Flame".
  write_records(game_prefix + ".dt6", {std::vector<int>(40, 9), char_record(40, 24, 5, "Flame", 1)});
  // The length claims 40 and 30 characters are there, but an enemy name stops at 16.
  write_records(game_prefix + ".dt1", {char_record(160, 0, 40, std::string(30, 'E'))});
  write_records(game_prefix + ".itm", {std::vector<int>(100, 0), std::vector<int>(100, 0),
                                       char_record(100, 0, 6, "Potion")});
  write_records(game_prefix + ".sho", {char_record(20, 0, 4, "Inn!")});
  EXPECT_EQ(read_attack_name(1), "Flame");
  EXPECT_EQ(read_enemy_name(0), std::string(16, 'E'));
  EXPECT_EQ(read_item_name(2), "Potion");
  EXPECT_EQ(read_item_name(3), "");  // past the lump
  EXPECT_EQ(read_shop_name(0), "Inn!");

  // A missing lump gives an empty name, not what the buffer held before.
  EXPECT_EQ(read_attack_name(1), "Flame");
  game_prefix = dir.file("none");
  EXPECT_EQ(read_attack_name(1), "");

  LogCapture log;
  EXPECT_EQ(read_item_name(-1), "");
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(NamesTest, SongAndSoundNames) {
  std::vector<std::vector<int>> songs(6, std::vector<int>(16, 0));
  songs[5] = packed_record(16, 6, "Battle");
  // A song record is 32 bytes, the length word and 30 characters, so the claimed 99 is cut to 30.
  songs[2] = packed_record(16, 99, std::string(30, 's'));
  write_records(dir.file("songdata.bin"), songs);
  // Sound records are one word longer than song records. Stepping by 16 words would land on a zero
  // word and give an empty name, so "Click" proves the step of 17.
  write_records(dir.file("sfxdata.bin"), {std::vector<int>(17, 0), packed_record(17, 5, "Click")});

  EXPECT_EQ(get_song_name(5, true), "5 Battle");
  EXPECT_EQ(get_song_name(5, false), "Battle");
  EXPECT_EQ(get_song_name(-1, true), "-none-");
  EXPECT_EQ(get_song_name(2, false), std::string(30, 's'));
  EXPECT_EQ(get_sfx_name(1), "Click");  // 34-byte records
  EXPECT_EQ(get_sfx_name(7), "");
  LogCapture log;
  EXPECT_EQ(get_song_name(-2, true), "");
  EXPECT_EQ(get_sfx_name(-1), "");
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(NamesTest, BrowseTitle) {
  EXPECT_EQ(read_browse_title("Untitled"), "Untitled");
  write_words_file(dir.file("browse.txt"), packed_record(20, 0, ""));
  EXPECT_EQ(read_browse_title("Untitled"), "Untitled");
  // The length claims 60, but 38 characters come back: 40 bytes less the 2-byte length.
  std::vector<int> title = packed_record(30, 60, std::string(50, 't'));
  write_words_file(dir.file("browse.txt"), title);
  EXPECT_EQ(read_browse_title("Untitled"), std::string(38, 't'));
  write_words_file(dir.file("browse.txt"), packed_record(3, 4, "Hero"));  // shorter than 40 bytes
  EXPECT_EQ(read_browse_title("Untitled"), "Hero");
}

TEST_F(NamesTest, ScriptNames) {
  // Each record holds an id, a length and up to 36 characters in 20 words, so the claimed 90 is
  // cut to 36. Two records share id 3 to show which one wins.
  write_records(dir.file("plotscr.lst"), {packed_record(20, 4, "main", 1, 3),
                                          packed_record(20, 90, std::string(36, 'L'), 1, 9),
                                          packed_record(20, 5, "other", 1, 3)});
  std::vector<std::vector<int>> lookup(3, std::vector<int>(20, 0));
  lookup[1] = packed_record(20, 4, "boss", 1, 5);
  lookup[2] = packed_record(20, 6, "onstep", 1, 0);
  write_records(dir.file("lookup1.bin"), lookup);

  EXPECT_EQ(script_name(0, 1), "[none]");
  EXPECT_EQ(script_name(3, 1), "main");  // the first record with the id
  EXPECT_EQ(script_name(9, 1), std::string(36, 'L'));
  EXPECT_EQ(script_name(7, 1), "[id 7]");
  // 16385 - 16384 = 1 selects record 1 of lookup1.bin, the table numbered by the second argument.
  // Record 2 has 0 in its first word, and its name comes back in brackets.
  EXPECT_EQ(script_name(16385, 1), "boss");
  EXPECT_EQ(script_name(16386, 1), "[onstep]");
  EXPECT_EQ(script_name(16394, 1), "[id 16394]");  // past the lookup table
  EXPECT_EQ(script_name(16390, 2), "[id 16390]");  // no such table

  // Cached for this package; another package reads its own lists.
  write_records(dir.file("plotscr.lst"), {packed_record(20, 3, "new", 1, 3)});
  EXPECT_EQ(script_name(3, 1), "main");
  // working_folder stays the same, so the changed prefix alone makes the rewritten list be read.
  game_prefix = dir.file("another");
  EXPECT_EQ(script_name(3, 1), "new");
}

TEST_F(NamesTest, NamesComeFromLumpsOfAnyLetterCase) {
  // A package folder made on another system: every name in upper case.
  write_file(dir.file("GAME.STT"), SttBytes(11).put(0, 4, "Life").bytes);
  write_records(dir.file("GAME.TMN"),
                {std::vector<int>(21, 0), std::vector<int>(21, 0), char_record(21, 0, 4, "Gate")});
  write_records(dir.file("GAME.DT6"), {char_record(40, 24, 5, "Flame", 1)});
  write_records(dir.file("GAME.DT1"), {char_record(160, 0, 4, "Slug")});
  write_records(dir.file("GAME.ITM"), {char_record(100, 0, 6, "Potion")});
  write_records(dir.file("GAME.SHO"), {char_record(20, 0, 4, "Inn!")});
  write_records(dir.file("SONGDATA.BIN"), {packed_record(16, 6, "Battle")});
  write_records(dir.file("SfxData.Bin"), {packed_record(17, 5, "Click")});
  write_words_file(dir.file("BROWSE.TXT"), packed_record(20, 4, "Hero"));
  write_records(dir.file("PLOTSCR.LST"), {packed_record(20, 4, "main", 1, 3)});
  write_records(dir.file("LOOKUP1.BIN"), {std::vector<int>(20, 0), packed_record(20, 4, "boss", 1, 5)});

  load_global_strings();
  EXPECT_EQ(read_global_string(0, "HP", 10), "Life");
  EXPECT_EQ(tag_name(2), "Gate");
  EXPECT_EQ(read_attack_name(0), "Flame");
  EXPECT_EQ(read_enemy_name(0), "Slug");
  EXPECT_EQ(read_item_name(0), "Potion");
  EXPECT_EQ(read_shop_name(0), "Inn!");
  EXPECT_EQ(get_song_name(0, false), "Battle");
  EXPECT_EQ(get_sfx_name(0), "Click");
  EXPECT_EQ(read_browse_title("Untitled"), "Hero");
  EXPECT_EQ(script_name(3, 1), "main");
  EXPECT_EQ(script_name(16385, 1), "boss");
}
