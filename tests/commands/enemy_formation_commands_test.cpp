// Enemy words and formations changed in the working copies "dt1.tmp" and
// "for.tmp" by assembled scripts, checked byte by byte against hand-written
// files, and the formation sets of the package read.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/formation.h"
#include "data/general_data.h"
#include "data/temp_folder.h"
#include "tests/commands/world_command_fixture.h"

namespace {

void put_word(std::vector<uint8_t>& bytes, size_t at, int value) {
  bytes[at] = static_cast<uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

class EnemyFormationCommands : public WorldCommandTest {
 protected:
  EnemyFormationCommands() {
    gen[GEN_LAST_ENEMY] = 2;
    gen[GEN_LAST_FORMATION] = 1;
    gen[GEN_BACKDROP_COUNT] = 10;
    gen[GEN_LAST_SONG] = 5;
    // Enemies 0, 1, 2: medium, small, large (word 55).
    enemies.assign(3 * 320, 0);
    put_word(enemies, 0 * 320 + 110, 1);
    put_word(enemies, 1 * 320 + 110, 0);
    put_word(enemies, 2 * 320 + 110, 2);
    write_file(temp_folder + "dt1.tmp", enemies);
    // Formation 0: enemy 2 in slot 1 at 10, 20; backdrop 6, song 3. Formation 1: every slot enemy 0.
    formations.assign(2 * 80, 0);
    put_word(formations, 8, 3);
    put_word(formations, 10, 10);
    put_word(formations, 12, 20);
    put_word(formations, 64, 6);
    put_word(formations, 66, 4);
    for (int s = 0; s < 8; ++s) put_word(formations, 80 + 8 * s, 1);
    write_file(temp_folder + "for.tmp", formations);
  }
  struct Case {
    std::string args;  // the command and its arguments
    int result;
    std::string error;  // "" none
  };
  void run_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      script_globals[1] = -99;
      run_statement(next_script_++, "(set g1 (cmd " + c.args + "))");
      EXPECT_EQ(script_globals[1], c.result) << c.args;
      std::vector<std::string> want;
      if (!c.error.empty()) want.push_back("Scripterr(4): " + c.error);
      EXPECT_EQ(script_errors(), want) << c.args;
    }
  }
  std::vector<uint8_t> enemies, formations;  // the expected files

 private:
  int next_script_ = 100;  // the cache keeps a script once loaded: each case its own
};

TEST_F(EnemyFormationCommands, EnemyWordsAreClampedAndWrittenAsTheirLow16Bits) {
  run_cases({
      {"230 1 55", 0, ""},
      {"230 2 55", 2, ""},
      {"230 9 55", 2, ""},   // held to the last enemy
      {"230 -5 55", 1, ""},  // and to enemy 0
      {"231 1 999 74565", 0, ""},  // 0x12345 into word 159
      {"231 5 -3 -1", 0, ""},      // enemy 2, word 0
      {"230 2 0", -1, ""},
      {"230 1 2147483647", 0x2345, ""},
  });
  put_word(enemies, 320 + 318, 0x2345);
  put_word(enemies, 640, -1);
  EXPECT_EQ(read_file(temp_folder + "dt1.tmp"), enemies);
}

TEST_F(EnemyFormationCommands, AddingAnEnemyStoresTheTopLeftOfItsPicture) {
  run_cases({
      {"308 0 1 100 150 3", 3, ""},  // slot 3 asked and free, though slot 0 is free too
      {"312 0 3", 100, ""},          // 83 stored + 17
      {"313 0 3", 150, ""},          // 116 stored + 34
      {"308 0 2 300 10 -1", 0, ""},  // the first free slot; x held to 230, y to 0
      {"308 0 0 5 5 1", 2, ""},      // slot 1 is taken: the first free one
      {"308 1 0 50 50 -1", -1, ""},  // full
      {"308 0 3 50 50 -1", -1, ""},  // no enemy 3: not reported
      {"308 0 -1 50 50 -1", -1, ""},
      {"308 2 0 50 50 -1", -1, "addenemytoformation: invalid formation ID 2"},
  });
  put_word(formations, 24, 2);
  put_word(formations, 26, 83);
  put_word(formations, 28, 116);
  put_word(formations, 0, 3);
  put_word(formations, 2, 190);
  put_word(formations, 4, 0);
  put_word(formations, 16, 1);
  put_word(formations, 18, 0);  // 5 - 25 held to 0
  put_word(formations, 20, 0);  // 5 - 50 held to 0
  EXPECT_EQ(read_file(temp_folder + "for.tmp"), formations);
  // The battle meets the changed formation.
  int battle[FORMATION_INTS];
  load_formation(0, battle);
  EXPECT_EQ(battle[12], 2);
  EXPECT_EQ(battle[13], 83);
  EXPECT_EQ(battle[14], 116);
}

TEST_F(EnemyFormationCommands, SlotsAreReadFoundAndEmptied) {
  run_cases({
      {"311 0 1", 2, ""},
      {"311 0 0", -1, ""},
      {"311 0 8", -1, "formationslotenemy: invalid formation slot 8"},
      {"311 -1 0", -1, "formationslotenemy: invalid formation ID -1"},
      {"312 0 1", 10 + 40, ""},
      {"313 0 1", 20 + 80, ""},
      {"309 0 2 0", 1, ""},
      {"309 0 2 1", -1, ""},
      {"309 0 2 -1", 1, ""},   // how many
      {"309 1 0 5", 5, ""},
      {"309 0 -1 -1", 8, ""},  // enemy -1: every slot
      {"310 0 1", 0, ""},
      {"311 0 1", -1, ""},
      {"312 0 1", 10, ""},  // x stays; no picture to add
      {"316", -1, ""},
  });
  put_word(formations, 8, 0);
  EXPECT_EQ(read_file(temp_folder + "for.tmp"), formations);
}

TEST_F(EnemyFormationCommands, SongsAndBackdrops) {
  run_cases({
      {"307 0", 3, ""},
      {"189 0", 4, ""},
      {"307 2", 0, ""},   // past the last formation: nothing
      {"190 0 6", -1, ""},  // past the last song: nothing written
      {"190 2 0", -1, ""},
      {"190 0 -3", -1, ""},
      {"190 1 -2", 0, ""},  // stores -1
      {"190 1 5", 0, ""},
      {"314 0 10 3 3", 0, ""},  // no backdrop 10
      {"314 0 9 0 5000", 0, ""},
      {"314 1 1 -2147483648 -5", 0, ""},  // frames - 1 computed wide: held to 0
      {"315 0", 9, ""},
      {"315 2", 0, "getformationbackground: invalid formation ID 2"},
  });
  put_word(formations, 80 + 66, 6);
  put_word(formations, 64, 9);
  put_word(formations, 68, 0);
  put_word(formations, 70, 1000);
  put_word(formations, 80 + 64, 1);
  put_word(formations, 80 + 68, 0);
  put_word(formations, 80 + 70, 0);
  EXPECT_EQ(read_file(temp_folder + "for.tmp"), formations);
}

TEST_F(EnemyFormationCommands, FormationSetsAreReadFromThePackage) {
  // Set 1: frequency 30, formation 3 in five slots and 1 in three; set 2:
  // formations 0, 1, 2; set 3 empty.
  std::vector<uint8_t> efs(3 * 50, 0);
  put_word(efs, 0, 30);
  for (int slot : {1, 4, 7, 12, 20}) put_word(efs, 2 * slot, 4);
  for (int slot : {2, 3, 9}) put_word(efs, 2 * slot, 2);
  for (int f = 0; f < 3; ++f) put_word(efs, 50 + 2 * (f + 1), f + 1);
  write_file(dir.file("game") + ".efs", efs);
  run_cases({
      {"319 1 3", 62, ""},  // 62.5 to the even neighbour
      {"319 1 1", 38, ""},  // 37.5
      {"319 2 1", 33, ""},
      {"319 1 7", 0, ""},
      {"319 3 0", 0, ""},
      {"319 1 2147483647", 0, ""},
      {"318 1", 30, ""},
      {"318 0", 0, ""},
      {"319 256 3", 0, ""},
      {"317 3", -1, ""},
      {"317 0", 0, ""},
  });
  script_globals[1] = -99;
  run_statement(1, "(set g1 (cmd 317 2))");
  EXPECT_GE(script_globals[1], 0);
  EXPECT_LE(script_globals[1], 2);
}

TEST_F(EnemyFormationCommands, LastFormationIsTheBattles) {
  last_formation = 4;
  run_cases({{"316", 4, ""}});
  last_formation = -1;
}

}  // namespace
