/*
 * Checks where a map's lumps are found and how map names are read, both of which depend on the
 * globals game_prefix and working_folder. Numbers that cannot be maps give an empty string.
 */
#include "data/map_lumps.h"

#include <gtest/gtest.h>


#include "data/game_paths.h"
#include "data/util.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

class MapLumps : public TempDirTest {
 protected:
  MapLumps() {
    // The base class has already made dir, so its path can be used in the constructor.
    game_prefix = dir.file("demo");
    working_folder = dir.path();
  }
  ~MapLumps() override {
    // Cleared while the folder still exists, because these globals outlive the test.
    game_prefix.clear();
    working_folder.clear();
  }
};

TEST_F(MapLumps, LumpNamesByMapNumber) {
  struct Case {
    int map;
    const char* letter;
    std::string expected;
  };
  // Up to 99 the number is padded to two digits after the letter, as in .t05; from 100 on it comes
  // first, as in 123.t.
  const Case cases[] = {
      {0, "l", game_prefix + ".l00"},        {5, "t", game_prefix + ".t05"},
      {42, "t", game_prefix + ".t42"},       {99, "d", game_prefix + ".d99"},
      {100, "e", working_folder + "/100.e"}, {123, "t", working_folder + "/123.t"},
      {-50, "t", ""},                        {-1, "p", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(map_lump_name(c.map, c.letter), c.expected) << c.map;
  LogCapture log;
  map_lump_name(-50, "t");
  EXPECT_TRUE(log.contains("map_lump_name: bad map -50"));
}

TEST_F(MapLumps, MapNamesFromEightyByteRecords) {
  std::vector<uint8_t> mn(160, 0);
  std::string a = "Field";
  mn[0] = static_cast<uint8_t>(a.size());
  for (size_t i = 0; i < a.size(); ++i) mn[1 + i] = static_cast<uint8_t>(a[i]);
  mn[80] = 60;  // longer than the record can hold
  // Fills all 79 bytes after the length, so the 39-character result comes from a limit and not
  // from a zero byte.
  for (int i = 0; i < 79; ++i) mn[81 + static_cast<size_t>(i)] = static_cast<uint8_t>('a' + i % 26);
  write_file(game_prefix + ".mn", mn);
  EXPECT_EQ(get_map_name(0), "Field");
  std::string long_name = get_map_name(1);
  EXPECT_EQ(long_name.size(), 39u);
  EXPECT_EQ(long_name.substr(0, 3), "abc");
  EXPECT_EQ(get_map_name(2), "");   // past the end
  EXPECT_EQ(get_map_name(-1), "");  // refused
}

}  // namespace
