/*
 * Checks that loading the general data lump into the global gen array sign-extends each 16-bit
 * word and changes only the words the file supplies. Each test first fills gen with a marker,
 * since the array is shared and could hold earlier values.
 */
#include "data/general_data.h"
#include "tests/support/package_builder.h"
#include "tests/support/test_support.h"

namespace {

class GeneralData : public TempDirTest {};

TEST_F(GeneralData, ThousandByteGenFillsWordsToThreeSixtyWithSignExtension) {
  std::vector<int> words(500);
  for (int k = 0; k < 500; ++k) words[k] = k * 131 - 30000;
  words[95] = 10;
  words[44] = 0xFFFF;  // reads back as -1
  write_file("game.gen", gen_lump_bytes(words));
  for (int& g : gen) g = 12345;
  ASSERT_TRUE(gen_read_file("game.gen"));
  for (int k = 0; k <= GEN_LAST; ++k) {
    int expect = static_cast<int16_t>(words[k] & 0xFFFF);
    ASSERT_EQ(gen[k], expect) << k;
  }
  EXPECT_EQ(gen[GEN_SUSPEND_BITS], -1);
  EXPECT_EQ(gen[GEN_FORMAT_VERSION], 10);
}

TEST_F(GeneralData, ShortGenLeavesLaterWords) {
  for (int& g : gen) g = 7;
  write_file("short.gen", bsave_words({1, -2, 3}));
  ASSERT_TRUE(gen_read_file("short.gen"));
  EXPECT_EQ(gen[0], 1);
  EXPECT_EQ(gen[1], -2);
  EXPECT_EQ(gen[2], 3);
  EXPECT_EQ(gen[3], 7);
  EXPECT_EQ(gen[GEN_LAST], 7);
  // A missing file returns false and leaves gen as the previous load left it.
  EXPECT_FALSE(gen_read_file("absent.gen"));
  EXPECT_EQ(gen[0], 1);
}

}  // namespace
