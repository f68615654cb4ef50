#include "battle/attack_tags.h"

#include <cstdint>

#include "data/attacks.h"
#include "data/bitset.h"
#include "data/tags.h"

namespace {

// |value|; past the tags for a value too large to negate, which readbit and setbit log.
int tag_bit(int value) {
  int64_t size = value < 0 ? -int64_t{value} : value;
  return size >= TAG_COUNT ? TAG_COUNT : static_cast<int>(size);
}

}  // namespace

void apply_attack_tag(const AttackTagSet& record, int moment) {
  if (record.When != moment) return;
  int c = record.IfTag;
  if (c != 0 && readbit(tag_bits, 0, tag_bit(c)) != (c > 0 ? 1 : 0)) return;
  setbit(tag_bits, 0, tag_bit(record.Tag), record.Tag >= 0 ? 1 : 0);
}
