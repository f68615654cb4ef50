/*
 * Decodes single fields of an enemy's record words. Bits, sizes and list entries are read through
 * word, which gives 0 outside the span, so a short record reads as clear bits and empty entries.
 */
#include "battle/enemy_record.h"

#include <string>

#include "data/debug_log.h"
#include "data/enemies.h"
#include "data/packed_strings.h"

namespace {

constexpr int SMALL_ENEMY_KIND = 1;
constexpr int ENEMY_SIZES = 3;

int word(std::span<const int> words, int w) { return w >= 0 && static_cast<size_t>(w) < words.size() ? words[w] : 0; }

}  // namespace

int enemy_bit(std::span<const int> words, int b) {
  if (b < 0 || b >= ENEMY_BIT_COUNT) return 0;
  // Bit 54 is bit 6 of the fourth word (54 / 16 = 3, 54 % 16 = 6). Set bits give -1, the value the
  // combatant flags use.
  return word(words, ENEMY_BITS + b / 16) >> (b % 16) & 1 ? -1 : 0;
}

std::string enemy_name(std::span<const int> words) {
  return read_char_string(words, ENEMY_NAME_LENGTH, ENEMY_NAME_CHARS, 0);
}

int enemy_sprite_kind(std::span<const int> words, const char* routine) {
  const int size = word(words, ENEMY_PICTURE_SIZE);
  if (size >= 0 && size < ENEMY_SIZES) return size + SMALL_ENEMY_KIND;
  debug(std::string(routine) + ": bad enemy picture size " + std::to_string(size));
  return SMALL_ENEMY_KIND;
}

int enemy_list_attack(std::span<const int> words, int list, int i) {
  if (list < ENEMY_LIST_NORMAL || list > ENEMY_LIST_ALONE || i < 0 || i >= ENEMY_ATTACK_LIST) return 0;
  // The lists lie one after another: entry 3 of list 2 is 13 words in.
  return word(words, ENEMY_ATTACKS + ENEMY_ATTACK_LIST * list + i);
}

int enemy_list_count(std::span<const int> words, int list) {
  int n = 0;
  for (int i = 0; i < ENEMY_ATTACK_LIST; ++i) n += enemy_list_attack(words, list, i) > 0;
  return n;
}
