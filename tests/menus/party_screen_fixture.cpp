/*
 * Sets up a party, equipment records and key presses for the party screens, and replaces the clock
 * for the life of each test so that no frame waits.
 */
#include "tests/menus/party_screen_fixture.h"

#include "data/general_data.h"
#include "data/items.h"
#include "game/world/party.h"
#include "gfx/input.h"
#include "gfx/screen_fades.h"
#include "platform/platform.h"
#include "tests/support/gfx/test_backend.h"

namespace {

double fake_now = 0;
double fast_clock() { return fake_now += 1.0; }  // every deadline already passed

}  // namespace

PartyScreenTest::PartyScreenTest() {
  plat_set_monotonic_clock(fast_clock);
  screen_faded_in = 1;  // a game on the screen, as in play
}
PartyScreenTest::~PartyScreenTest() {
  // The clock is a global setting, so it is given back here; otherwise fast_clock would stay in
  // use after the test.
  plat_set_monotonic_clock(nullptr);
  screen_faded_in = 0;
}

void PartyScreenTest::put_hero(int slot, int hero, const std::string& name) {
  party_slots[slot] = hero;
  hero_names[slot] = name;
  for (int k = 0; k < 12; ++k) hero_stats[slot][STAT_CUR][k] = hero_stats[slot][STAT_MAX][k] = 10;
}

// The empty entry after each key separates it from the next one, so the same key twice in a row
// counts as two presses.
void PartyScreenTest::keys(const std::vector<int>& each) {
  test_backend.key_polls.push_back({});
  for (int k : each) {
    test_backend_press(k);
    test_backend.key_polls.push_back({});
  }
}

ItemWords equipment(const std::string& name, int slot_plus_1, int hero_bits, int stat, int bonus) {
  ItemWords w = item_words();
  w[ITEM_NAME_LENGTH] = static_cast<int>(name.size());
  // The name's characters follow its length word from word 1 on, one to a word.
  for (size_t i = 0; i < name.size(); ++i) w[1 + i] = static_cast<unsigned char>(name[i]);
  w[ITEM_EQUIP_SLOT] = slot_plus_1;
  w[ITEM_EQUIP_BITS] = hero_bits;
  // With the default arguments this writes a bonus of 0 to the first stat.
  w[ITEM_STAT_BONUS + stat] = bonus;
  return w;
}
