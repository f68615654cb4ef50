#include "data/wordstack.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "data/debug_log.h"

WordStack word_stack;

void wordstack_init() {
  try {
    std::vector<uint8_t> block(WORDSTACK_STEP, 0);
    word_stack.block.swap(block);
  } catch (const std::bad_alloc&) {
    debug("Not enough memory for stack");
    return;
  }
  word_stack.top = 0;
  word_stack.capacity = WORDSTACK_STEP;
}

void wordstack_free() {
  if (word_stack.capacity > 0) {
    std::vector<uint8_t>().swap(word_stack.block);
    word_stack.top = 0;
  }
  word_stack.capacity = -1;
}

// Makes room for `bytes` more; false (logged) when the block cannot grow.
// The block grows by as many steps as the bytes need at once, which is where
// pushing them one by one would leave it.
static bool wordstack_room(int bytes) {
  int capacity = word_stack.capacity < 0 ? 0 : word_stack.capacity;
  if (word_stack.top <= capacity - bytes) return true;
  const int64_t short_by = int64_t{word_stack.top} + bytes - capacity;
  const int64_t grown = capacity + (short_by + WORDSTACK_STEP - 1) / WORDSTACK_STEP * WORDSTACK_STEP;
  try {
    if (grown > INT32_MAX) throw std::bad_alloc();
    word_stack.block.resize(static_cast<size_t>(grown), 0);
  } catch (const std::bad_alloc&) {
    debug("stack: out of memory");
    return false;
  }
  word_stack.capacity = static_cast<int>(grown);
  return true;
}

// Pushes n bytes; the value is dropped when the block cannot grow.
static void push_bytes(const void* value, int n) {
  if (!wordstack_room(n)) return;
  std::memcpy(word_stack.block.data() + word_stack.top, value, static_cast<size_t>(n));
  word_stack.top += n;
}

// Pops n bytes; false ("underflow", nothing changed) when fewer are in use.
static bool pop_bytes(void* value, int n) {
  if (word_stack.top < n) {
    debug("underflow");
    return false;
  }
  word_stack.top -= n;
  std::memcpy(value, word_stack.block.data() + word_stack.top, static_cast<size_t>(n));
  return true;
}

void wordstack_push16(int value) {
  int16_t v = static_cast<int16_t>(value & 0xFFFF);
  push_bytes(&v, 2);
}

void wordstack_push16_each(std::span<const int> values) {
  // One room check for the run; when the block cannot grow, each value is
  // pushed (and refused) on its own.
  if (values.size() > WORDSTACK_STEP / 2 || !wordstack_room(2 * static_cast<int>(values.size()))) {
    for (int v : values) wordstack_push16(v);
    return;
  }
  uint8_t* out = word_stack.block.data() + word_stack.top;
  for (int v : values) {
    *out++ = static_cast<uint8_t>(v & 0xFF);
    *out++ = static_cast<uint8_t>((v >> 8) & 0xFF);
  }
  word_stack.top += 2 * static_cast<int>(values.size());
}

void wordstack_push_copies(int bytes, int times) {
  if (bytes <= 0 || times <= 0 || bytes > word_stack.top) return;
  const int from = word_stack.top - bytes;
  if (int64_t{bytes} * times > INT32_MAX - word_stack.top || !wordstack_room(bytes * times)) {
    // The words one by one, so that they fail where single pushes would.
    std::vector<int> run(static_cast<size_t>(bytes / 2));
    for (size_t i = 0; i < run.size(); ++i) {
      int16_t v;
      std::memcpy(&v, word_stack.block.data() + from + 2 * i, 2);
      run[i] = v;
    }
    for (int n = 0; n < times; ++n) wordstack_push16_each(run);
    return;
  }
  uint8_t* block = word_stack.block.data();
  for (int n = 0; n < times; ++n) {
    std::memcpy(block + word_stack.top, block + from, static_cast<size_t>(bytes));
    word_stack.top += bytes;
  }
}

namespace {

// Four 16-bit words turned round within their 8 bytes.
uint64_t words_turned(uint64_t w) {
  w = (w >> 32) | (w << 32);
  return ((w >> 16) & 0x0000FFFF0000FFFFu) | ((w & 0x0000FFFF0000FFFFu) << 16);
}

}  // namespace

void wordstack_reverse16(int from) {
  from = std::max(from, 0);
  if (word_stack.top - from < 4) return;
  uint8_t* lo = word_stack.block.data() + from;
  uint8_t* hi = lo + ((word_stack.top - from) & ~1);  // past the last whole word
  // Four words from each end at a time while they do not meet, then word by word.
  while (hi - lo >= 16) {
    uint64_t a, b;
    std::memcpy(&a, lo, 8);
    std::memcpy(&b, hi - 8, 8);
    a = words_turned(a);
    b = words_turned(b);
    std::memcpy(lo, &b, 8);
    std::memcpy(hi - 8, &a, 8);
    lo += 8;
    hi -= 8;
  }
  while (hi - lo >= 4) {
    uint8_t t[2];
    std::memcpy(t, lo, 2);
    std::memcpy(lo, hi - 2, 2);
    std::memcpy(hi - 2, t, 2);
    lo += 2;
    hi -= 2;
  }
}

int wordstack_pop16() {
  int16_t v = 0;
  return pop_bytes(&v, 2) ? v : 0;
}

void wordstack_drop16(int count) {
  if (count <= 0) return;
  const int words = word_stack.top / 2;
  word_stack.top -= 2 * std::min(count, words);
  if (count > words) debug("underflow");
}

int wordstack_used() { return word_stack.top; }

void wordstack_push32(int value) { push_bytes(&value, 4); }

int wordstack_pop32() {
  int v = 0;
  return pop_bytes(&v, 4) ? v : 0;
}

int wordstack_peek32(int n) {
  long place = static_cast<long>(word_stack.top) - 4L * (n < 0 ? -static_cast<long>(n) : n);
  if (n >= 0 || place < 0) return 0;
  int v;
  std::memcpy(&v, word_stack.block.data() + place, 4);
  return v;
}
