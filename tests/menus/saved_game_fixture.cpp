/*
 * Sets up, on top of PartyTest, the files a saved game is loaded against, with limits and sizes
 * the tests know. SetUp fills gen in memory and writes it to the lump last, so the lump holds all
 * the values set before it. A test that changes gen later has to call write_gen itself, while
 * file_word reads the save file afresh at each call.
 */
#include "tests/menus/saved_game_fixture.h"

#include "data/game_paths.h"
#include "data/general_data.h"
#include "tests/support/package_builder.h"

void SavedGameTest::SetUp() {
  PartyTest::SetUp();
  sav = save_file = dir.file("game.sav");
  write_heroes({HeroWords().name("Ann").sprites(4, 2, 3, 1).weapon(2).bits(0, 0x55).bits(2, 7),
                HeroWords().name("Bob")});
  write_items(std::vector<ItemWords>(5, item_words()));
  gen[GEN_LAST_MAP] = 3;
  gen[GEN_LAST_ATTACK] = 10;
  for (int w = GEN_LAST_HERO_SPRITE; w <= GEN_LAST_ATTACK_SPRITE; ++w) gen[w] = 5;
  gen[GEN_LAST_PAL16] = 5;
  gen[GEN_FORMAT_VERSION] = GEN_CURRENT_FORMAT;
  std::vector<std::vector<int>> maps(4, std::vector<int>(32, 0));
  maps[2][20] = MAP2_DX;
  maps[2][21] = MAP2_DY;
  write_file(game_prefix + ".map", record_file_bytes(maps, 32));
  write_words_file(dir.file("binsize.bin"), {162, 84, 32, 34, 64, 48, 64, 126, 412});
  write_gen();
}

void SavedGameTest::write_gen() { write_file(game_prefix + ".gen", gen_lump_bytes(std::vector<int>(gen, gen + 361))); }

// A slot takes two records of 30000 bytes, with the low byte of each word first: slot 1, record 1,
// word 3 is at byte 90006. Past the end of the file the result is -1, which no stored word can
// give, as those are 0 to 65535.
int SavedGameTest::file_word(int slot, int record, int w) const {
  std::vector<uint8_t> bytes = read_file(sav);
  size_t at = 60000u * slot + 30000u * record + 2u * w;
  if (at + 1 >= bytes.size()) return -1;
  return bytes[at] | (bytes[at + 1] << 8);
}
