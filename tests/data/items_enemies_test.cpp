/*
 * Checks how item records (100 words) and enemy records (160 words) travel between word vectors
 * and the package's files. Each file is built with a filler record 0 in front of the record under
 * test, so a load that mixes up record numbers or offsets shows 0x2222 words. The last valid
 * numbers come from the global gen, and enemies are read either from the package's own .dt1 or
 * from the copy in temp_folder, chosen by the last argument. A load that fails must leave zeros in
 * the caller's vector, whatever it held before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/enemies.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/items.h"
#include "data/temp_folder.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/data/package_folder_test.h"

namespace {

class ItemEnemyRecords : public PackageFolderTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, because temp_folder is built from the folder it provides.
    PackageFolderTest::SetUp();
    temp_folder = dir.path() + "/";
    // Items 0 and 1 are valid, and enemies 0 to 2. The enemy bound is one more than the two
    // records written, which lets a test ask for a permitted but absent record.
    gen[GEN_LAST_ITEM] = 1;
    gen[GEN_LAST_ENEMY] = 2;
  }
  void TearDown() override {
    PackageFolderTest::TearDown();
    // temp_folder is a global that outlives the fixture, so it must not keep naming this test's
    // folder.
    temp_folder.clear();
  }
};

// Record 1 of a two-record file; record 0 is all 0x2222.
std::vector<int> two_records(const std::vector<int>& record1) {
  // The filler is as long as record1, so record 1 of an item file starts at word 100 and of an
  // enemy file at word 160.
  std::vector<int> words(record1.size(), 0x2222);
  words.insert(words.end(), record1.begin(), record1.end());
  return words;
}

std::vector<int> sample_item() {
  std::vector<int> w(100, 0);
  w[0] = 5;
  const std::string name = "Sword";
  // A name takes one word per character, after its length in word 0.
  for (int i = 0; i < 5; ++i) w[1 + i] = name[i];
  w[9] = 35;
  w[46] = 120;   // price
  w[47] = 3;
  w[48] = 0;
  w[49] = 1;     // weapon slot
  w[51] = -4;    // shows text box 4
  w[52] = 7;     // weapon picture
  w[53] = -1;
  w[54] = 15;    // HP bonus
  w[65] = -2;    // HitX bonus
  w[66] = 0x0005;  // heroes 0 and 2
  // The equip bits take four words, 66 to 69, with 16 heroes in each: -32768 is bit 15 of the
  // fourth, and 3 * 16 + 15 = 63.
  w[69] = -32768;  // hero 63
  w[73] = 2;
  w[74] = 10;
  w[77] = 13;
  w[78] = -3;
  w[81] = 9;
  // A value in the last word shows that the whole record is read.
  w[99] = 0x7FFF;
  return w;
}

TEST_F(ItemEnemyRecords, ReadsAHandWrittenItemWordByWord) {
  write_words_file(game_prefix + ".itm", two_records(sample_item()));
  std::vector<int> item(100, 5);
  loaditemdata(item, 1);
  EXPECT_EQ(item[ITEM_NAME_LENGTH], 5);
  EXPECT_EQ(item[ITEM_NAME_LENGTH + 1], 'S');
  EXPECT_EQ(item[ITEM_INFO_LENGTH], 35);
  EXPECT_EQ(item[ITEM_PRICE], 120);
  EXPECT_EQ(item[ITEM_BATTLE_ATTACK], 3);
  EXPECT_EQ(item[ITEM_WEAPON_ATTACK], 0);
  EXPECT_EQ(item[ITEM_EQUIP_SLOT], 1);
  EXPECT_EQ(item[ITEM_OUTSIDE_USE], -4);
  EXPECT_EQ(item[ITEM_WEAPON_PICTURE], 7);
  EXPECT_EQ(item[ITEM_WEAPON_PALETTE], -1);
  EXPECT_EQ(item[ITEM_STAT_BONUS], 15);
  // 54 + 11 = 65, the word that sample_item sets to -2.
  EXPECT_EQ(item[ITEM_STAT_BONUS + 11], -2);
  EXPECT_EQ(item[ITEM_EQUIP_BITS], 5);
  EXPECT_EQ(item[ITEM_EQUIP_BITS + 3], -32768);
  EXPECT_EQ(item[ITEM_USE_RULE], 2);
  EXPECT_EQ(item[ITEM_HAVE_TAG], 10);
  EXPECT_EQ(item[ITEM_ACTIVE_EQUIPPED_TAG], 13);
  EXPECT_EQ(item[ITEM_HANDLE], -3);
  EXPECT_EQ(item[ITEM_HANDLE + 3], 9);
  EXPECT_EQ(item[99], 0x7FFF);
}

TEST_F(ItemEnemyRecords, ItemNumbersOutsideTheLumpGiveZerosWithOneLogLine) {
  write_words_file(game_prefix + ".itm", two_records(sample_item()));
  // The numbers just past the last item and just below the first.
  for (int n : {2, -1}) {
    LogCapture log;
    std::vector<int> item(100, 5);
    loaditemdata(item, n);
    EXPECT_EQ(log.lines().size(), 1u) << n;
    EXPECT_TRUE(log.contains("loaditemdata: " + std::to_string(n) + " out of range"));
    EXPECT_EQ(item, std::vector<int>(100, 0)) << n;
  }
  // A record the bound allows but the file lacks.
  write_words_file(game_prefix + ".itm", std::vector<int>(150, 3));
  LogCapture log;
  std::vector<int> item(100, 5);
  // Record 1 needs words 100 to 199 but the file ends after 150. The 50 words that do exist must
  // not show up as 3s in the result.
  loaditemdata(item, 1);
  EXPECT_TRUE(log.contains("loaditemdata: 1 loadrecord failed"));
  EXPECT_EQ(item, std::vector<int>(100, 0));
}

TEST_F(ItemEnemyRecords, SavedItemsAndEnemiesKeepTheirBytes) {
  const std::vector<uint8_t> itm = words_to_bytes(two_records(sample_item()));
  write_file(game_prefix + ".itm", itm);
  std::vector<int> item(100);
  loaditemdata(item, 1);
  saveitemdata(item, 1);
  // Comparing the whole file also shows that record 0 and the file's length are unchanged by the
  // save.
  EXPECT_EQ(read_file(game_prefix + ".itm"), itm);

  std::vector<int> enemy(160);
  // Runs from -32768 at i = 0 up to 30355 at i = 159, so both signs pass through the 16-bit words.
  for (int i = 0; i < 160; ++i) enemy[i] = (i * 397) % 65536 - 32768;
  const std::vector<uint8_t> dt1 = words_to_bytes(two_records(enemy));
  write_file(game_prefix + ".dt1", dt1);
  write_file(temp_folder + "dt1.tmp", dt1);
  std::vector<int> loaded(160);
  loadenemydata(loaded, 1, false);
  EXPECT_EQ(loaded, enemy);
  saveenemydata(loaded, 1, false);
  saveenemydata(loaded, 1, true);
  EXPECT_EQ(read_file(game_prefix + ".dt1"), dt1);
  EXPECT_EQ(read_file(temp_folder + "dt1.tmp"), dt1);
}

TEST_F(ItemEnemyRecords, EnemiesComeFromTheLumpOrItsWorkingCopy) {
  std::vector<int> enemy(160, 0);
  enemy[0] = 4;
  enemy[1] = 'S';
  enemy[22] = 3;
  enemy[53] = 12;
  enemy[54] = -1;
  enemy[55] = 2;
  enemy[62] = 300;
  enemy[73] = -5;
  enemy[81] = 6;
  enemy[92] = 1;
  enemy[106] = 17;
  write_words_file(game_prefix + ".dt1", two_records(enemy));
  std::vector<int> changed = enemy;
  // One differing word is enough to tell which of the two files a load has read.
  changed[62] = 999;
  write_words_file(temp_folder + "dt1.tmp", two_records(changed));

  std::vector<int> e(160, 8);
  loadenemydata(e, 1, false);
  EXPECT_EQ(e[ENEMY_NAME_LENGTH], 4);
  EXPECT_EQ(e[ENEMY_DEATH_ANIM], 3);
  EXPECT_EQ(e[ENEMY_PICTURE], 12);
  EXPECT_EQ(e[ENEMY_PALETTE], -1);
  EXPECT_EQ(e[ENEMY_PICTURE_SIZE], 2);
  EXPECT_EQ(e[ENEMY_STATS], 300);
  EXPECT_EQ(e[ENEMY_STATS + 11], -5);
  EXPECT_EQ(e[ENEMY_ALONE_SPAWN], 6);
  EXPECT_EQ(e[ENEMY_ATTACKS], 1);
  EXPECT_EQ(e[ENEMY_ALONE_ATTACKS + 4], 17);
  loadenemydata(e, 1, true);
  EXPECT_EQ(e[ENEMY_STATS], 999);

  // Enemy 2 is within the bound but past the file's end; 3 and -1 are not enemies.
  for (int n : {2, 3, -1}) {
    LogCapture log;
    std::vector<int> stale(160, 8);
    loadenemydata(stale, n, true);
    EXPECT_EQ(stale, std::vector<int>(160, 0)) << n;
    // A missing enemy record is silent, unlike a missing item record; only numbers outside the
    // bound are logged.
    EXPECT_EQ(log.lines().size(), n == 2 ? 0u : 1u) << n;
    if (n != 2) {
      EXPECT_TRUE(log.contains("loadenemydata: fail on record: " + std::to_string(n)));
    }
  }
}

}  // namespace
