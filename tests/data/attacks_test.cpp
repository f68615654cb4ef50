/*
 * Checks how an attack record is put together from two files: 40 words in the package's ".dt6"
 * lump and up to 81 more in "attack.bin", whose record size comes from "binsize.bin". The fixture
 * writes both files from one array of 121 combined words; the tests then read record 1 back as
 * fields or words, save it again, or change the files while the battle cache holds it. The last
 * attack number and the cache outlive a single call, so the fixture sets the first before each
 * test and ends the second after it.
 */
#include "data/attacks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "data/binsize.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/data/package_folder_test.h"

namespace {

// The 121 combined words less the 40 of the base record.
constexpr int EXT_WORDS = 81;  // a 162-byte "attack.bin" record
const std::string kCaption = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKL";  // 38 characters

class AttackRecords : public PackageFolderTest {
 protected:
  void SetUp() override {
    PackageFolderTest::SetUp();
    // Numbers 0 and 1 are accepted; the tests of refused numbers use 2 and -1 against this limit.
    gen[GEN_LAST_ATTACK] = 1;
  }
  void TearDown() override {
    // Records still kept would otherwise answer for the next test's files.
    attack_cache_end();
    PackageFolderTest::TearDown();
  }
  // The file is one word long, so only kind 0, the attack size, is recorded.
  void set_binsize(int attack_bytes) { write_words_file(dir.file("binsize.bin"), {attack_bytes}); }
  // Attack 1 of both files from the combined words; attack 0 is all 0x1111.
  void write_attack_files(const std::vector<int>& combined) {
    // Record 0 is filler unlike any sample value, so a read that starts a record too early shows
    // up as 0x1111.
    std::vector<int> dt6(40, 0x1111), ext(EXT_WORDS, 0x1111);
    // The split falls at word 40: record 1 starts at byte 80 of the ".dt6" file and at byte 162 of
    // "attack.bin". The combined array must hold at least 121 words.
    dt6.insert(dt6.end(), combined.begin(), combined.begin() + 40);
    ext.insert(ext.end(), combined.begin() + 40, combined.begin() + 40 + EXT_WORDS);
    write_words_file(game_prefix + ".dt6", dt6);
    write_words_file(dir.file("attack.bin"), ext);
  }
};

// The combined words 0-120 of one attack, every field distinct, from the layout.
std::vector<int> sample_words() {
  std::vector<int> w(121, 0);
  const int head[] = {4, -1, 2, 10, 1, 5, 3, 6, 12, 3, 250, -50, 8, 75, 1, 2, 30, 3, 1, 2};  // words 0-19
  for (int i = 0; i < 20; ++i) w[i] = head[i];
  w[20] = 0x0001;   // flag 0
  w[21] = 0x0001;   // flag 16
  // Flags run 16 to a word, lowest bit first. Word 23 has flags 48 to 63, so flag 63 is its sign
  // bit, written as -32768.
  w[23] = -32768;   // flag 63
  // The name field is 10 words of one character each, so a length of 12 has to be cut to 10 or the
  // read would run on into CaptionTime.
  w[24] = 12;       // name length past the field
  w[25] = 'X';      // skipped
  const std::string name = "Firestorms";
  for (int i = 0; i < 10; ++i) w[26 + i] = name[i];
  w[36] = 20;       // CaptionTime
  w[37] = 40;       // caption length past the field
  // The caption packs two characters to a word, the first in the low byte: word 38 is 'a' | 'b' <<
  // 8. Its 38 characters fill words 38 to 56 and so cross from the base record into the extension
  // after the first four.
  for (int i = 0; i < 38; ++i) w[38 + i / 2] |= static_cast<unsigned char>(kCaption[i]) << (8 * (i % 2));
  w[57] = 5;        // CaptionDelay
  w[58] = 7;        // BaseDefenceStat
  const int tags[] = {100, 2, -3, -101, 4, 0};
  for (int i = 0; i < 6; ++i) w[59 + i] = tags[i];
  w[65] = 0x0001;   // flag 64
  // The second run of flags starts at 64 in word 65, so word 66 begins at flag 80 and its bit 3 is
  // flag 83.
  w[66] = 0x0008;   // flag 83
  w[73] = 5;
  w[74] = 'B' | 'u' << 8;
  w[75] = 'r' | 'n' << 8;
  w[76] = 's';
  const int costs[] = {3, 1, 0, 0, 9, 99};
  for (int i = 0; i < 6; ++i) w[93 + i] = costs[i];
  const int tail[] = {4, 2,                   // Sound, PreferTargetStat
                      2, 3, 50, 3,            // Chain: mode, values, flags
                      9, 1, 25, 10, -11, 2,   // ElseChain: attack, mode, rate, values, flags
                      12, 5, 100, 0, 20, 1,   // InsteadChain
                      6, 1, 2, 3};            // LearnSound, three carried words
  for (int i = 0; i < 22; ++i) w[99 + i] = tail[i];
  return w;
}

TEST_F(AttackRecords, ConvertsEveryFieldOfHandWrittenRecords) {
  set_binsize(162);
  write_attack_files(sample_words());
  AttackData a;
  loadattack(a, 1);
  EXPECT_EQ(a.Name, "Firestorms");
  EXPECT_EQ(a.Description, "Burns");
  EXPECT_EQ(a.Caption, kCaption);
  const int head[] = {a.Picture,   a.Palette,  a.AnimPattern,  a.TargetClass,  a.TargetSetting,  a.DamageFormula,
                      a.AimMath,   a.BaseAttackStat, a.MPCost, a.HPCost,       a.MoneyCost,      a.ExtraDamage};
  const int want_head[] = {4, -1, 2, 10, 1, 5, 3, 6, 12, 3, 250, -50};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(head[i], want_head[i]) << "word " << i;
  EXPECT_EQ(a.AttackerAnim, 1);
  EXPECT_EQ(a.AttackAnim, 2);
  EXPECT_EQ(a.Delay, 30);
  EXPECT_EQ(a.Hits, 3);
  EXPECT_EQ(a.TargetStat, 1);
  EXPECT_EQ(a.PreferTarget, 2);
  EXPECT_EQ(a.PreferTargetStat, 2);
  EXPECT_EQ(a.BaseDefenceStat, 7);
  EXPECT_EQ(a.CaptionTime, 20);
  EXPECT_EQ(a.CaptionDelay, 5);
  EXPECT_EQ(a.TagSets[0].Tag, 100);
  EXPECT_EQ(a.TagSets[0].When, 2);
  EXPECT_EQ(a.TagSets[0].IfTag, -3);
  EXPECT_EQ(a.TagSets[1].Tag, -101);
  EXPECT_EQ(a.TagSets[1].When, 4);
  EXPECT_EQ(a.ItemCosts[0].Item, 3);
  EXPECT_EQ(a.ItemCosts[0].Count, 1);
  EXPECT_EQ(a.ItemCosts[2].Item, 9);
  EXPECT_EQ(a.ItemCosts[2].Count, 99);
  EXPECT_EQ(a.Sound, 4);
  EXPECT_EQ(a.LearnSound, 6);
  EXPECT_EQ(a.Reserved[0], 1);
  EXPECT_EQ(a.Reserved[2], 3);

  struct ChainCase {
    const AttackChain& chain;
    int attack, rate, mode, val1, val2, known_only, ignore_delay;
  };
  // Chain keeps its rate before its mode; the other two keep the mode first.
  const ChainCase chains[] = {{a.Chain, 8, 75, 2, 3, 50, -1, -1},
                              {a.ElseChain, 9, 25, 1, 10, -11, 0, -1},
                              {a.InsteadChain, 12, 100, 5, 0, 20, -1, 0}};
  // The flags word holds KnownOnly in bit 0 and IgnoreDelay in bit 1, each read back as -1: 3 sets
  // both, 2 only IgnoreDelay, 1 only KnownOnly.
  for (const ChainCase& c : chains) {
    EXPECT_EQ(c.chain.Attack, c.attack);
    EXPECT_EQ(c.chain.Rate, c.rate) << c.attack;
    EXPECT_EQ(c.chain.Mode, c.mode) << c.attack;
    EXPECT_EQ(c.chain.Val1, c.val1) << c.attack;
    EXPECT_EQ(c.chain.Val2, c.val2) << c.attack;
    EXPECT_EQ(c.chain.KnownOnly, c.known_only) << c.attack;
    EXPECT_EQ(c.chain.IgnoreDelay, c.ignore_delay) << c.attack;
  }
  for (int f = 0; f < ATTACK_FLAG_COUNT; ++f) {
    const bool set = f == 0 || f == 16 || f == 63 || f == 64 || f == 83;
    EXPECT_EQ(a.Flags[f], set ? -1 : 0) << "flag " << f;
  }
}

TEST_F(AttackRecords, WithoutAnExtensionSizeOnlyTheBaseRecordIsRead) {
  write_attack_files(sample_words());  // no "binsize.bin": no extension
  AttackData a;
  loadattack(a, 1);
  EXPECT_EQ(a.Name, "Firestorms");
  // The base record ends two words into the caption, so four characters are there and the other 34
  // come back as NULs; the length is still 38.
  EXPECT_EQ(a.Caption, kCaption.substr(0, 4) + std::string(34, '\0'));
  EXPECT_EQ(a.Description, "");
  // Chain is split between the files: attack and rate are words 12 and 13 of the base, while mode,
  // values and flags come from the extension.
  EXPECT_EQ(a.Chain.Attack, 8);
  EXPECT_EQ(a.Chain.Rate, 75);
  EXPECT_EQ(a.Chain.Mode, 0);
  EXPECT_EQ(a.Chain.KnownOnly, 0);
  EXPECT_EQ(a.ElseChain.Attack, 0);
  EXPECT_EQ(a.BaseDefenceStat, 0);
  EXPECT_EQ(a.CaptionDelay, 0);
  EXPECT_EQ(a.TagSets[0].Tag, 0);
  EXPECT_EQ(a.ItemCosts[2].Count, 0);
  EXPECT_EQ(a.Sound, 0);
  EXPECT_EQ(a.LearnSound, 0);
  EXPECT_EQ(a.Flags[16], -1);
  EXPECT_EQ(a.Flags[64], 0);
  EXPECT_EQ(a.Flags[83], 0);
}

TEST_F(AttackRecords, AShortOddSizedExtensionLeavesTheRestZero) {
  set_binsize(21);  // 10 words, records 21 bytes apart
  const std::vector<int> w = sample_words();
  // 0xEE marks bytes that must not be read: all of record 0 and everything past the 20 data bytes
  // of record 1. A stride of 20 instead of 21 would take the last filler byte of record 0 as the
  // first data byte.
  std::vector<uint8_t> bin(21, 0xEE);
  std::vector<uint8_t> rec = words_to_bytes(std::vector<int>(w.begin() + 40, w.begin() + 50));
  bin.insert(bin.end(), rec.begin(), rec.end());
  bin.resize(bin.size() + 40, 0xEE);
  write_file(dir.file("attack.bin"), bin);
  write_words_file(game_prefix + ".dt6", std::vector<int>(80, 0));
  // The 7s show that words the short record lacks are cleared, not left over from an earlier load.
  std::vector<int> array(attack_array_size(), 7);  // a reused array
  loadattackdata(array, 1);
  for (int i = 40; i < 50; ++i) EXPECT_EQ(array[i], w[i]) << i;
  for (size_t i = 50; i < array.size(); ++i) EXPECT_EQ(array[i], 0) << i;
  EXPECT_EQ(array[0], 0);
}

TEST_F(AttackRecords, NumbersOutsideTheLumpGiveTheEmptyRecordWithOneLogLine) {
  set_binsize(162);
  write_attack_files(sample_words());
  for (int n : {2, -1}) {
    LogCapture log;
    AttackData a;
    a.Name = "stale";
    a.Hits = 4;
    a.Flags[3] = -1;
    loadattack(a, n);
    EXPECT_EQ(log.lines().size(), 1u) << n;
    EXPECT_TRUE(log.contains("loadattackdata: fail on record: " + std::to_string(n)));
    EXPECT_EQ(a.Name, "");
    EXPECT_EQ(a.Hits, 0);
    EXPECT_EQ(a.Flags[3], 0);

    log.clear();
    std::vector<int> array(attack_array_size(), 7);
    // Called by itself, each half refuses the number with its own line, which makes two here
    // against the one from loadattack.
    loadoldattackdata(array, n);
    loadnewattackdata(std::span<int>(array).subspan(40), n);
    EXPECT_EQ(log.lines().size(), 2u) << n;
    for (int i = 0; i < 40 + EXT_WORDS; ++i) ASSERT_EQ(array[i], 0) << i;
  }
}

TEST_F(AttackRecords, SavingTheWordArrayGivesBackTheBytes) {
  set_binsize(162);
  write_attack_files(sample_words());
  const std::vector<uint8_t> dt6 = read_file(game_prefix + ".dt6");
  const std::vector<uint8_t> bin = read_file(dir.file("attack.bin"));
  std::vector<int> array(attack_array_size(), 0);
  loadattackdata(array, 1);
  saveattackdata(array, 1);
  // The whole files are compared, so a save that strayed into record 0 would show too.
  EXPECT_EQ(read_file(game_prefix + ".dt6"), dt6);
  EXPECT_EQ(read_file(dir.file("attack.bin")), bin);

  LogCapture log;
  saveattackdata(array, -1);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(read_file(game_prefix + ".dt6"), dt6);
}

// A battle keeps the records it reads. Files changed behind its back (only the
// upgrade and the unpacking of a package do that, never in a battle) show from
// the next battle on; every writer shows at once.
TEST_F(AttackRecords, InABattleEachRecordIsReadOnceUntilAWriterOrTheNextBattle) {
  set_binsize(162);
  std::vector<int> w = sample_words();
  write_attack_files(w);
  char first = 'F';
  // Writes the files directly, past the module's own writers, so the cache is not told of the
  // change.
  auto rename_in_files = [&] {  // attack 1's name with its next first letter, as bytes
    w[26] = ++first;
    write_attack_files(w);
  };
  auto name_read = [] {
    AttackData a;
    loadattack(a, 1);
    return a.Name;
  };
  attack_cache_begin();
  EXPECT_EQ(name_read(), "Firestorms");
  rename_in_files();
  EXPECT_EQ(name_read(), "Firestorms");
  // Beginning again without an end in between also empties the cache.
  attack_cache_begin();
  EXPECT_EQ(name_read(), "Girestorms");

  const std::vector<int> ext(w.begin() + 40, w.end());
  const std::pair<const char*, std::function<void()>> writers[] = {
      {"saveattackdata", [&] { saveattackdata(w, 1); }},
      {"saveoldattackdata", [&] { saveoldattackdata(w, 1); }},
      {"savenewattackdata", [&] { savenewattackdata(ext, 1); }},
      {"setbinsize", [] { setbinsize(BINSIZE_ATTACK, 162); }},
      {"binsize_record_all", [] { binsize_record_all(); }},
  };
  // The first name_read fills the cache with the old name, so the new one can only show if the
  // writer dropped the record. savenewattackdata writes just the extension, yet the name from the
  // base record must be fresh after it as well. The letters run on from G: H for the first writer,
  // L for the fifth.
  for (const auto& [routine, write] : writers) {
    name_read();
    rename_in_files();
    write();
    EXPECT_EQ(name_read(), std::string(1, first) + "irestorms") << routine;
  }

  // Outside a battle nothing is kept, so the first of these two reads must not answer for the
  // second.
  attack_cache_end();
  name_read();
  rename_in_files();
  EXPECT_EQ(name_read(), std::string(1, first) + "irestorms");
}

TEST_F(AttackRecords, InABattleAMissingFileOrARefusedNumberIsLoggedAtEveryRead) {
  set_binsize(162);
  write_attack_files(sample_words());
  attack_cache_begin();
  AttackData a;
  loadattack(a, 1);
  gen[GEN_LAST_ATTACK] = 0;  // record 1 is kept, but now refused
  {
    LogCapture log;
    loadattack(a, 1);
    loadattack(a, 1);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(a.Name, "");
  }
  gen[GEN_LAST_ATTACK] = 1;
  std::remove(dir.file("attack.bin").c_str());
  // Begins anew so that record 1 is looked for in the files; kept from before, it would hide that
  // "attack.bin" is gone.
  attack_cache_begin();
  LogCapture log;
  loadattack(a, 1);
  loadattack(a, 1);
  // A failed read is not kept as a result: two loads give two lines. The base record still comes
  // through, since only the extension's file is missing.
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.contains("File not found loading record 1 from"));
  EXPECT_EQ(a.Name, "Firestorms");
}

}  // namespace
