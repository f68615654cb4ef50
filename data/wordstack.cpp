#include "data/wordstack.h"

#include <algorithm>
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
static bool wordstack_room(int bytes) {
  int capacity = word_stack.capacity < 0 ? 0 : word_stack.capacity;
  if (word_stack.top <= capacity - bytes) return true;
  try {
    word_stack.block.resize(static_cast<size_t>(capacity) + WORDSTACK_STEP, 0);
  } catch (const std::bad_alloc&) {
    debug("stack: out of memory");
    return false;
  }
  word_stack.capacity = capacity + WORDSTACK_STEP;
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
