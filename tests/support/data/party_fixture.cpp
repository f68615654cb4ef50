/*
 * Builds hero and item records as plain word vectors and writes them end to end as lumps under
 * game_prefix. The HeroWords setters write at fixed word positions and return the record, so calls
 * can be chained. Writing also updates gen, so game_prefix must be set first.
 */
#include "tests/support/data/party_fixture.h"

#include "data/game_paths.h"
#include "data/general_data.h"

namespace {

// The length word holds the full text size even when the text is longer than capacity; only the
// characters are cut, so they cannot run into the next field.
void put_text(std::vector<int>& w, int at, int capacity, const std::string& text) {
  w[at] = static_cast<int>(text.size());
  for (size_t i = 0; i < text.size() && static_cast<int>(i) < capacity; ++i)
    w[at + 1 + static_cast<int>(i)] = static_cast<unsigned char>(text[i]);
}

}  // namespace

HeroWords& HeroWords::name(const std::string& text) {
  put_text(w, 0, 16, text);
  return *this;
}
HeroWords& HeroWords::level(int default_level) {
  w[21] = default_level;
  return *this;
}
HeroWords& HeroWords::weapon(int item) {
  w[22] = item;
  return *this;
}
// Stats are pairs from word 23, so k 0 to 11 ends at word 46, just before the spell lists.
HeroWords& HeroWords::stat(int k, int lev0, int lev99) {
  w[23 + 2 * k] = lev0;
  w[24 + 2 * k] = lev99;
  return *this;
}
// A list is 24 pairs, or 48 words. List 1, entry 2 puts the attack in word 47 + 48 + 4 = 99 and
// the level in word 100.
HeroWords& HeroWords::spell(int list, int entry, int attack_plus_1, int learn_level) {
  w[47 + 48 * list + 2 * entry] = attack_plus_1;
  w[48 + 48 * list + 2 * entry] = learn_level;
  return *this;
}
HeroWords& HeroWords::list(int list, const std::string& text) {
  put_text(w, 243 + 11 * list, 10, text);
  return *this;
}
HeroWords& HeroWords::bits(int word, int value) {
  w[240 + word] = value;
  return *this;
}
HeroWords& HeroWords::tags(int have, int alive, int leader, int active) {
  w[292] = have;
  w[293] = alive;
  w[294] = leader;
  w[295] = active;
  return *this;
}
HeroWords& HeroWords::sprites(int battle, int battle_pal, int walkabout, int walkabout_pal) {
  w[17] = battle;
  w[18] = battle_pal;
  w[19] = walkabout;
  w[20] = walkabout_pal;
  return *this;
}

ItemWords item_words() { return ItemWords(100, 0); }

void write_hero_records(const std::vector<HeroWords>& heroes) {
  std::vector<int> words;
  for (const HeroWords& h : heroes) words.insert(words.end(), h.w.begin(), h.w.end());
  write_words_file(game_prefix + ".dt0", words);
  // The last hero's index, not the count: an empty list gives -1.
  gen[GEN_LAST_HERO] = static_cast<int>(heroes.size()) - 1;
}

void write_item_records(const std::vector<ItemWords>& items) {
  std::vector<int> words;
  for (const ItemWords& i : items) words.insert(words.end(), i.begin(), i.end());
  write_words_file(game_prefix + ".itm", words);
  gen[GEN_LAST_ITEM] = static_cast<int>(items.size()) - 1;
}

void PartyTest::write_heroes(const std::vector<HeroWords>& heroes) { write_hero_records(heroes); }

void PartyTest::write_items(const std::vector<ItemWords>& items) { write_item_records(items); }
