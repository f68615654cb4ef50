/*
 * Writes hero, item and attack records into the test's package and drives the party screens with
 * queued or directly read keys. Each writer joins its records into one run of words and sets the
 * matching last id in gen, so file and count agree. The heroes that join adds carry a lowered
 * stat, which hit_applied later reads to see whether an attack reached them.
 */
#include "tests/menus/party_screens_fixture.h"

#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/names.h"
#include "gfx/controls.h"
#include "gfx/input.h"
#include "platform/platform.h"
#include "game/world/party.h"
#include "tests/support/gfx/test_backend.h"

namespace {

double fake_now = 0;
double fast_clock() { return fake_now += 1.0; }  // no frame waits

// join lowers this stat to 6 of 9 and hit_applied looks at its maximum, so both must use the same
// index.
constexpr int MARK_STAT = 4;

template <typename Records>
std::vector<int> joined(const Records& records) {
  std::vector<int> words;
  for (const auto& r : records) {
    // Binding to a vector reference lets the template take any record type that is a vector of
    // words or converts to one.
    const std::vector<int>& w = r;
    words.insert(words.end(), w.begin(), w.end());
  }
  return words;
}

}  // namespace

AttackWords& AttackWords::name(const std::string& text) {
  w[24] = static_cast<int>(text.size());
  for (size_t i = 0; i < text.size(); ++i) w[26 + i] = static_cast<unsigned char>(text[i]);
  return *this;
}

AttackWords& AttackWords::outside_battle() {
  // With sixteen bits to a word, 59 / 16 = 3 and 59 % 16 = 11, so this sets bit 11 of word 23.
  w[20 + 59 / 16] |= 1 << (59 % 16);
  return *this;
}

PartyScreenTest::PartyScreenTest() {
  // The general data is global and is cleared first, so that no last id from an earlier test
  // remains.
  for (int& g : gen) g = 0;
  load_stat_names(stat_names);
  plat_set_monotonic_clock(fast_clock);
  test_backend.key_polls.clear();
}

PartyScreenTest::~PartyScreenTest() { plat_set_monotonic_clock(nullptr); }

void PartyScreenTest::write_heroes(const std::vector<HeroWords>& heroes) {
  std::vector<std::vector<int>> records;
  for (const HeroWords& h : heroes) records.push_back(h.w);
  write_words_file(game_prefix + ".dt0", joined(records));
  gen[GEN_LAST_HERO] = static_cast<int>(heroes.size()) - 1;
}

void PartyScreenTest::write_items(const std::vector<ItemWords>& items) {
  write_words_file(game_prefix + ".itm", joined(items));
  gen[GEN_LAST_ITEM] = static_cast<int>(items.size()) - 1;
}

void PartyScreenTest::write_attacks(const std::vector<AttackWords>& attacks) {
  std::vector<std::vector<int>> records;
  for (const AttackWords& a : attacks) records.push_back(a.w);
  write_words_file(game_prefix + ".dt6", joined(records));
  gen[GEN_LAST_ATTACK] = static_cast<int>(attacks.size()) - 1;
}

void PartyScreenTest::join(int slot, int hero, const std::string& name, int hp) {
  party_slots[slot] = hero;
  hero_names[slot] = name;
  hero_stats[slot][STAT_CUR][STAT_HP] = hp;
  hero_stats[slot][STAT_MAX][STAT_HP] = 20;
  hero_stats[slot][STAT_CUR][MARK_STAT] = 6;
  hero_stats[slot][STAT_MAX][MARK_STAT] = 9;
}

// An applied hit pulls the maximum down from 9 to the current 6.
bool PartyScreenTest::hit_applied(int slot) { return hero_stats[slot][STAT_MAX][MARK_STAT] == 6; }

void PartyScreenTest::queue_keys(const std::vector<int>& each) {
  for (int k : each) {
    test_backend_press(k);
    test_backend.key_polls.push_back({});
  }
}

void PartyScreenTest::read_key(int key) {
  test_backend_press(key);
  // The poll has to take in the press before readcontrols can work out the controls from it.
  poll_keys();
  readcontrols();
}
