// A test fixture whose package is the test's own folder: lumps are
// dir/game.* and the working files are in dir, with the general data zeroed
// before and after each test.
#pragma once

#include "data/game_paths.h"
#include "data/general_data.h"
#include "tests/support/test_support.h"

class PackageFolderTest : public TempDirTest {
 protected:
  void SetUp() override {
    working_folder = dir.path();
    game_prefix = dir.file("game");
    for (int& g : gen) g = 0;
  }
  void TearDown() override {
    for (int& g : gen) g = 0;
    working_folder.clear();
    game_prefix.clear();
  }
};
