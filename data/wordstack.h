// The word stack: one global, growable stack of 16-bit values (32-bit forms too)
// that the battle keeps its attack-animation scripts on. Created per package.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

constexpr int WORDSTACK_STEP = 32768;  // first size and growth step, in bytes

struct WordStack {
  std::vector<uint8_t> block;  // the stack's bytes, growing upwards
  int top = 0;                 // bytes in use (the first free byte)
  int capacity = -1;           // the block's size in bytes; -1 not allocated
};
extern WordStack word_stack;

// When a package opens: a zeroed empty stack of 32768 bytes; logs "Not enough
// memory for stack" and leaves the stack as it was when that fails.
void wordstack_init();
// Frees the stack; it is not allocated again until wordstack_init.
void wordstack_free();
// Pushes the low 16 bits; grows by 32768 bytes when full ("stack: out of memory"
// and the value is dropped when that fails).
void wordstack_push16(int value);
// Pushes the low 16 bits of each value in turn, as that many wordstack_push16.
void wordstack_push16_each(std::span<const int> values);
// Pushes `times` copies of the last `bytes` bytes pushed (an even number), as
// pushing their words again in turn would; nothing when fewer are in use.
void wordstack_push_copies(int bytes, int times);
// Turns round, in place, the order of the 16-bit words from byte `from` (0 when
// negative) to the top; a last odd byte stays where it is.
void wordstack_reverse16(int from);
// Pops a 16-bit value, sign-extended; "underflow" and 0 when under 2 bytes are used.
int wordstack_pop16();
// Pops `count` 16-bit values at once and drops them, as that many
// wordstack_pop16 would ("underflow" once, at the first that finds under 2
// bytes in use).
void wordstack_drop16(int count);
// The bytes now on the stack.
int wordstack_used();
// 32-bit forms of push and pop, with the same failures.
void wordstack_push32(int value);
int wordstack_pop32();
// The 32-bit value 4 * |n| bytes below the top (n = -1 the last pushed); 0 when
// that place is not within the used bytes.
int wordstack_peek32(int n);
