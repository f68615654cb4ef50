// A package folder for the saved-game tests: two heroes, five items, four maps
// (map 2 offset by words 20 and 21 of its ".map" record), the general data
// written to its lump (a load reloads it), and "game.sav" beside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/data/party_fixture.h"
#include "tests/support/save_builder.h"

constexpr int MAP2_DX = 3, MAP2_DY = -2;  // words 20 and 21 of map 2's record

class SavedGameTest : public PartyTest {
 protected:
  void SetUp() override;
  // Writes gen as the package's ".gen" lump (after a test changed it).
  void write_gen();
  // Word w of record r (SaveBuilder::A or B) of a slot in the file, as unsigned 16 bits.
  int file_word(int slot, int record, int w) const;
  std::string sav;  // save_file
};
