// A shop for the shop screens' tests: ".sho" and ".stf" records written word by
// word (84-byte things, recorded in "binsize.bin"), items named by hand, and
// the party screens' keys and clock.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/menus/party_screen_fixture.h"

// Items 0..3 of the fixture's package.
constexpr int SWORD = 0, HERB = 1, POTION = 2, RELIC = 3;
constexpr int SHOP = 1;  // the shop the tests open; shop 0 is empty

// A thing's 42 words: the name, then words set by number.
std::vector<int> shop_thing(const std::string& name, std::initializer_list<std::pair<int, int>> set);

class ShopFixture : public PartyScreenTest {
 protected:
  // The Sword (value 50, a weapon hero 0 may equip), the Herb (value 15), the
  // Potion (value 10, "Restores 50 HP to one ally") and the Relic (which
  // cannot be sold).
  ShopFixture();
  // Shop SHOP offering the options, with the inn's price, and its things.
  static void write_shop(int options, const std::vector<std::vector<int>>& things, int inn_price = 0);
  // The shop's record as the menu reads it.
  static ShopDef shop_def();
};
