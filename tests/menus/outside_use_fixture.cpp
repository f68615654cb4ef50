/*
 * Builds attack records and party heroes for the tests of use outside battle, and feeds keys to
 * the screens under test; join and hit_applied share one stat, whose values tell whether an attack
 * took effect.
 */
#include "tests/menus/outside_use_fixture.h"

#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/names.h"
#include "gfx/controls.h"
#include "gfx/input.h"
#include "game/world/party.h"
#include "tests/support/gfx/test_backend.h"

namespace {

constexpr int MARK_STAT = 4;

}  // namespace

// Each character takes one word and word 25 stays 0: "Heal" puts 4 in word 24 and fills words 26
// to 29. A 40-word record has room for 14 characters.
AttackWords& AttackWords::name(const std::string& text) {
  w[24] = static_cast<int>(text.size());
  for (size_t i = 0; i < text.size(); ++i) w[26 + i] = static_cast<unsigned char>(text[i]);
  return *this;
}

AttackWords& AttackWords::outside_battle() {
  // Sixteen bits go in each word, so bit 59 is bit 11 of word 23.
  w[20 + 59 / 16] |= 1 << (59 % 16);
  return *this;
}

OutsideUseTest::OutsideUseTest() {
  for (int& g : gen) g = 0;
  load_stat_names(stat_names);
  test_backend.key_polls.clear();
}

void OutsideUseTest::write_attacks(const std::vector<AttackWords>& attacks) {
  std::vector<int> words;
  for (const AttackWords& a : attacks) words.insert(words.end(), a.w.begin(), a.w.end());
  write_words_file(game_prefix + ".dt6", words);
  // This is the last id and not a count, so one attack gives 0.
  gen[GEN_LAST_ATTACK] = static_cast<int>(attacks.size()) - 1;
}

void OutsideUseTest::join(int slot, int hero, const std::string& name, int hp) {
  party_slots[slot] = hero;
  hero_names[slot] = name;
  hero_stats[slot][STAT_CUR][STAT_HP] = hp;
  hero_stats[slot][STAT_MAX][STAT_HP] = 20;
  hero_stats[slot][STAT_CUR][MARK_STAT] = 6;
  hero_stats[slot][STAT_MAX][MARK_STAT] = 9;
}

// join sets this maximum to 9 and the current value to 6, so a maximum of 6 can only come from a
// change after joining.
bool OutsideUseTest::hit_applied(int slot) { return hero_stats[slot][STAT_MAX][MARK_STAT] == 6; }

void OutsideUseTest::queue_keys(const std::vector<int>& each) {
  for (int k : each) {
    test_backend_press(k);
    test_backend.key_polls.push_back({});
  }
}

void OutsideUseTest::read_key(int key) {
  test_backend_press(key);
  poll_keys();
  readcontrols();
}
