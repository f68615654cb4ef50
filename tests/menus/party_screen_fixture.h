// A package for the party screens' tests: heroes and items written word by
// word, the party put together by hand, keys queued frame by frame, and a
// clock that does not wait between frames.
#pragma once

#include <string>
#include <vector>

#include "tests/menus/menu_fixture.h"
#include "tests/support/data/party_fixture.h"

class PartyScreenTest : public MenuTest {
 protected:
  PartyScreenTest();
  ~PartyScreenTest() override;
  // Hero id + 1 into the party slot with every stat 10, named.
  static void put_hero(int slot, int hero, const std::string& name);
  // The keys of the frames to come, each newly pressed in its own poll and
  // let go in the next, after one empty poll (the screen's own first look).
  static void keys(const std::vector<int>& each);
};

// An item record: the equipment slot + 1, the heroes that may equip it, one stat bonus.
ItemWords equipment(const std::string& name, int slot_plus_1, int hero_bits, int stat = 0, int bonus = 0);
