#include "data/bitset.h"

#include <string>

#include "data/debug_log.h"

// The element holding the bit, or -1 when it lies outside the array. Negative
// numbers never name a bit; they are refused like an overflow.
static long bit_element(size_t size, int w, int b) {
  if (w < 0 || b < 0) return -1;
  long e = static_cast<long>(w) + b / 16;
  return e < static_cast<long>(size) ? e : -1;
}

void setbit(std::span<int> array, int w, int b, int v) {
  long e = bit_element(array.size(), w, b);
  if (e < 0) {
    debug("setbit overflow: ub " + std::to_string(static_cast<long>(array.size()) - 1) + ", w " + std::to_string(w) +
          ", b " + std::to_string(b) + ", v " + std::to_string(v));
    return;
  }
  int mask = 1 << (b % 16);
  if (v != 0)
    array[e] |= mask;
  else
    array[e] &= ~mask;
}

int readbit(std::span<const int> array, int w, int b) {
  long e = bit_element(array.size(), w, b);
  if (e < 0) {
    debug("readbit overflow: ub " + std::to_string(static_cast<long>(array.size()) - 1) + ", w " + std::to_string(w) +
          ", b " + std::to_string(b));
    return 0;
  }
  return (array[e] >> (b % 16)) & 1;
}
