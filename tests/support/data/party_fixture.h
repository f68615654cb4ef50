// A package folder with hero and item records written word by word from their
// layouts, for the party, experience and tag tests.
#pragma once

#include <string>
#include <vector>

#include "tests/support/data/package_folder_test.h"

// One ".dt0" hero record (318 words) by hand.
struct HeroWords {
  std::vector<int> w = std::vector<int>(318, 0);
  HeroWords& name(const std::string& text);
  HeroWords& level(int default_level);   // word 21
  HeroWords& weapon(int item);           // word 22: the default weapon's item id
  HeroWords& stat(int k, int lev0, int lev99);
  HeroWords& spell(int list, int entry, int attack_plus_1, int learn_level);
  HeroWords& list(int list, const std::string& text);
  HeroWords& bits(int word, int value);  // words 240-242
  HeroWords& tags(int have, int alive, int leader, int active);
  HeroWords& sprites(int battle, int battle_pal, int walkabout, int walkabout_pal);
};

// One ".itm" record (100 words); set words by number.
using ItemWords = std::vector<int>;
ItemWords item_words();

// The game's ".dt0" and ".itm" lumps (under game_prefix), and gen's last hero and item.
void write_hero_records(const std::vector<HeroWords>& heroes);
void write_item_records(const std::vector<ItemWords>& items);

class PartyTest : public PackageFolderTest {
 protected:
  // The ".dt0" lump, and gen's last hero.
  void write_heroes(const std::vector<HeroWords>& heroes);
  // The ".itm" lump, and gen's last item.
  void write_items(const std::vector<ItemWords>& items);
};
