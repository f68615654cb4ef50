/*
 * Tests reading and writing hero records in the ".dt0" file, using files assembled word by word so
 * that a wrong offset shows up as a wrong field. HeroFile places the values, sample_file fills
 * record 1 with them, and the tests pass the result through loadherodata and saveherodata. Saves
 * are compared as raw bytes, which also covers words that HeroDef does not hold. The last test
 * calls the stat and word-array routines directly; they work at the handle's current position, so
 * the order of its calls matters.
 */
#include "data/heroes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/file_prims.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/data/package_folder_test.h"

namespace {

constexpr int WORDS = 318;  // 636 bytes

class HeroRecords : public PackageFolderTest {
 protected:
  void SetUp() override {
    PackageFolderTest::SetUp();
    // Heroes 0 and 1 exist, matching the two records of sample_file.
    gen[GEN_LAST_HERO] = 1;
  }
  std::string dt0() const { return game_prefix + ".dt0"; }
};

// Words of record `r` of a file of `records` hero records.
struct HeroFile {
  std::vector<int> words;
  explicit HeroFile(int records) : words(static_cast<size_t>(WORDS) * records, 0) {}
  // The checked access throws on an index outside the file, so a layout slip fails the test
  // instead of corrupting memory.
  int& at(int r, int w) { return words.at(static_cast<size_t>(WORDS) * r + w); }
  // A text is a length word followed by one character per word. The length is passed separately so
  // that a test can store one larger than the field.
  void text(int r, int w, int length, const std::string& chars) {
    at(r, w) = length;
    for (size_t i = 0; i < chars.size(); ++i) at(r, w + 1 + static_cast<int>(i)) = static_cast<unsigned char>(chars[i]);
  }
};

// Hero 1 with a distinct value in every field, written word by word from the layout.
HeroFile sample_file() {
  HeroFile f(2);
  f.text(0, 0, 4, "Zero");
  f.text(1, 0, 5, "Kaela");
  const int sprites[] = {3, -1, 7, 2, 5, -1};  // words 17-22
  for (int i = 0; i < 6; ++i) f.at(1, 17 + i) = sprites[i];
  // Stats are stored in pairs, level 0 then level 99, so stat 11 uses words 45 and 46.
  for (int s = 0; s < 12; ++s) {
    f.at(1, 23 + 2 * s) = 10 + s;
    f.at(1, 24 + 2 * s) = 500 + s;
  }
  f.at(1, 47) = 5;                  // list 0 entry 0: attack
  f.at(1, 48) = 1;                  //   learn level
  // Each list has 24 pairs, or 48 words. This entry is at 47 + 144 + 46 = 237 and its level at
  // 238, right before the portrait.
  f.at(1, 47 + 48 * 3 + 2 * 23) = -2;   // list 3 entry 23
  f.at(1, 48 + 48 * 3 + 2 * 23) = 99;
  f.at(1, 239) = 11;                // PortraitSprite
  f.at(1, 240) = 0x0001;
  // This is the second word of bits, so its bits 8 and 10 count as 24 and 26.
  f.at(1, 241) = 0x0500;            // bits 24 and 26
  f.at(1, 242) = -32768;
  f.text(1, 243, 5, "Magic");
  // A list name takes 11 words, one for the length and ten for characters, so list 3 starts 33
  // words after list 0.
  f.text(1, 243 + 33, 10, "Techniques");
  f.at(1, 287) = -1;                // PortraitPal
  const int tail[] = {0, 1, 2, 3, 20, 21, 22, 23, 12, 4, -5, 6, 7};  // words 288-300
  for (int i = 0; i < 13; ++i) f.at(1, 288 + i) = tail[i];
  for (int w = 301; w < WORDS; ++w) f.at(1, w) = 0x7000 + w;  // kept, not read
  return f;
}

TEST_F(HeroRecords, ReadsEveryFieldOfAHandWrittenRecord) {
  write_words_file(dt0(), sample_file().words);
  HeroDef h;
  loadherodata(h, 1);
  EXPECT_EQ(h.Name, "Kaela");
  EXPECT_EQ(h.BattleSprite, 3);
  EXPECT_EQ(h.BattlePal, -1);
  EXPECT_EQ(h.WalkaboutSprite, 7);
  EXPECT_EQ(h.WalkaboutPal, 2);
  EXPECT_EQ(h.DefaultLevel, 5);
  EXPECT_EQ(h.DefaultWeapon, -1);
  EXPECT_EQ(h.Lev0Stats[0], 10);
  EXPECT_EQ(h.Lev99Stats[0], 500);
  EXPECT_EQ(h.Lev0Stats[11], 21);
  EXPECT_EQ(h.Lev99Stats[11], 511);
  EXPECT_EQ(h.SpellLists[0][0].Attack, 5);
  EXPECT_EQ(h.SpellLists[0][0].LearnLevel, 1);
  EXPECT_EQ(h.SpellLists[0][1].Attack, 0);
  EXPECT_EQ(h.SpellLists[3][23].Attack, -2);
  EXPECT_EQ(h.SpellLists[3][23].LearnLevel, 99);
  EXPECT_EQ(h.PortraitSprite, 11);
  EXPECT_EQ(h.Bits[0], 1);
  EXPECT_EQ(h.Bits[1], 0x0500);
  EXPECT_EQ(h.Bits[2], -32768);
  EXPECT_EQ(h.ListNames[0], "Magic");
  EXPECT_EQ(h.ListNames[1], "");
  EXPECT_EQ(h.ListNames[3], "Techniques");
  EXPECT_EQ(h.PortraitPal, -1);
  EXPECT_EQ(h.ListKinds[0], 0);
  EXPECT_EQ(h.ListKinds[3], 3);
  EXPECT_EQ(h.HaveTag, 20);
  EXPECT_EQ(h.AliveTag, 21);
  EXPECT_EQ(h.LeaderTag, 22);
  EXPECT_EQ(h.ActiveTag, 23);
  EXPECT_EQ(h.MaxNameLength, 12);
  EXPECT_EQ(h.HandPos[0].x, 4);
  EXPECT_EQ(h.HandPos[0].y, -5);
  EXPECT_EQ(h.HandPos[1].x, 6);
  EXPECT_EQ(h.HandPos[1].y, 7);
  EXPECT_EQ(get_hero_name(0), "Zero");
  EXPECT_EQ(get_hero_name(-1), "");
}

TEST_F(HeroRecords, OverlongTextsReadTheirStoredCharacters) {
  HeroFile f(1);
  // The stored length of 20 exceeds the 16-character field. Reading must stop at the field's end,
  // or word 17 would be taken as text and BattleSprite would be wrong.
  f.text(0, 0, 20, "ABCDEFGHIJKLMNOP");
  f.at(0, 17) = 9;  // right after the 16 name characters
  f.text(0, 243, 12, "abcdefghij");
  f.text(0, 254, 3, "xyz");  // the next list
  write_words_file(dt0(), f.words);
  HeroDef h;
  loadherodata(h, 0);
  EXPECT_EQ(h.Name, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(h.BattleSprite, 9);
  EXPECT_EQ(h.ListNames[0], "abcdefghij");
  EXPECT_EQ(h.ListNames[1], "xyz");
}

TEST_F(HeroRecords, SavingALoadedRecordGivesBackItsBytes) {
  const std::vector<uint8_t> original = words_to_bytes(sample_file().words);
  write_file(dt0(), original);
  HeroDef h;
  loadherodata(h, 1);
  saveherodata(h, 1);
  // Equality includes record 0 and the filler in words 301-317, so a save must leave both alone.
  EXPECT_EQ(read_file(dt0()), original);

  // Texts longer than their fields are cut; the record past the file's end is added.
  h.Name = std::string(20, 'n');
  h.ListNames[2] = "Summoning arts";
  saveherodata(h, 2);
  ASSERT_EQ(read_file(dt0()).size(), 3u * 636 - 2 * 17);  // words 301-317 of a new record are not written
  // The save above went through with the last hero still at 1; it is raised before record 2 is
  // loaded back.
  gen[GEN_LAST_HERO] = 2;
  HeroDef again;
  loadherodata(again, 2);
  EXPECT_EQ(again.Name, std::string(16, 'n'));
  // The cut falls after ten characters, so the space is kept.
  EXPECT_EQ(again.ListNames[2], "Summoning ");
  EXPECT_EQ(again.HandPos[1].y, 7);
}

TEST_F(HeroRecords, NumbersOutsideTheLumpGiveTheEmptyRecordWithOneLogLine) {
  write_words_file(dt0(), sample_file().words);
  for (int n : {2, -1}) {
    LogCapture log;
    HeroDef h;
    // Stale values in several fields show that a refused number resets the record rather than
    // leaving it.
    h.Name = "stale";
    h.BattleSprite = 4;
    h.HandPos[1].x = 3;
    loadherodata(h, n);
    EXPECT_EQ(log.lines().size(), 1u) << n;
    EXPECT_TRUE(log.contains("DeSerHeroDef: fail on record: " + std::to_string(n)));
    EXPECT_EQ(h.Name, "");
    EXPECT_EQ(h.BattleSprite, 0);
    EXPECT_EQ(h.HandPos[1].x, 0);
  }
}

TEST_F(HeroRecords, MissingFileShortFileAndRefusedWrites) {
  HeroDef h;
  h.Name = "kept";
  // Unlike a bad number, a missing file leaves the record untouched.
  loadherodata(h, 0);  // no ".dt0"
  EXPECT_EQ(h.Name, "kept");

  std::vector<int> short_record(20, 0);
  short_record[0] = 2;
  short_record[1] = 'O';
  short_record[2] = 'k';
  short_record[19] = 8;  // WalkaboutSprite; everything after it is past the end
  write_words_file(dt0(), short_record);
  // A nonzero value here shows that fields past the file's end are read as 0, not skipped.
  h.PortraitPal = 6;
  loadherodata(h, 0);
  EXPECT_EQ(h.Name, "Ok");
  EXPECT_EQ(h.WalkaboutSprite, 8);
  EXPECT_EQ(h.WalkaboutPal, 0);
  EXPECT_EQ(h.PortraitPal, 0);

  LogCapture log;
  saveherodata(h, -1);
  EXPECT_TRUE(log.contains("SerHeroDef: bad record: -1"));
  EXPECT_EQ(read_file(dt0()), words_to_bytes(short_record));
}

TEST_F(HeroRecords, StatPairsAndWordArraysAtTheFilePosition) {
  std::vector<int> words(30);
  for (int i = 0; i < 30; ++i) words[i] = i % 2 ? -i : i;
  write_words_file(dir.file("stats.bin"), words);
  FileHandle f(dir.file("stats.bin"), FILE_READWRITE);
  // Positions are one-based bytes, so word 1 starts at 3.
  ASSERT_TRUE(f.seek(3));  // from word 1
  int lev0[12], lev99[12];
  DeSerHeroStats(f, lev0, lev99);
  EXPECT_EQ(lev0[0], -1);
  EXPECT_EQ(lev99[0], 2);
  EXPECT_EQ(lev0[11], -23);
  EXPECT_EQ(lev99[11], 24);
  int few[11] = {};
  DeSerHeroStats(f, few, lev99);  // a too small array: nothing read, nothing moved
  // The first call read 24 words: 3 + 48 = 51.
  EXPECT_EQ(f.position(), 51);
  int twelve[12];
  DeSerWordArray(f, twelve);
  EXPECT_EQ(twelve[0], -25);
  // Words 25 to 29 fill the first five entries, then the file ends.
  EXPECT_EQ(twelve[5], 0);  // past the end

  ASSERT_TRUE(f.seek(1));
  SerWordArray(f, lev99);
  // The short array must write nothing; otherwise the pairs that follow would not start at byte
  // 24.
  SerHeroStats(f, few, lev0);
  SerHeroStats(f, lev0, lev99);
  f.close();
  std::vector<uint8_t> bytes = read_file(dir.file("stats.bin"));
  // 12 words and 12 pairs make 24 + 48 = 72 bytes, which extends the 60-byte file.
  ASSERT_EQ(bytes.size(), 72u);
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[24], 0xFF);  // lev0[0] = -1 after the 12 words
  EXPECT_EQ(bytes[26], 2);
}

}  // namespace
