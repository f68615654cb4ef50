#include "data/tags.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>

#include "data/bitset.h"

int tag_bits[128];

void tags_reset() { std::fill(std::begin(tag_bits), std::end(tag_bits), 0); }

int check_tag(int condition, int default_result) {
  if (condition == 0) return default_result;
  if (condition == 1) return 0;
  if (condition == -1) return -1;
  // Compare before negating: -INT_MIN would overflow.
  if (condition >= TAG_COUNT || condition <= -TAG_COUNT) return default_result;
  int set = readbit(tag_bits, 0, std::abs(condition));
  if (condition > 0) return set ? -1 : 0;
  return set ? 0 : -1;
}

void set_tag(int tag, bool on) {
  if (tag == 0 || tag == 1) return;
  setbit(tag_bits, 0, tag, on ? 1 : 0);
}

void apply_tag_effect(int effect) {
  if (effect > 1) {
    set_tag(effect, true);
  } else if (effect < -1) {
    // -INT_MIN has no int value; such a tag is far past the set anyway.
    set_tag(effect == INT_MIN ? INT_MAX : -effect, false);
  }
}

int tag_is_set(int tag) {
  if (tag < 2 || tag >= TAG_COUNT) return 0;
  return readbit(tag_bits, 0, tag);
}
