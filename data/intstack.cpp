/*
 * Manages the block behind a stack whose owner pushes and pops through the raw top pointer. The
 * depth is not stored but measured from the block's start to top, so top must always point into
 * the current block.
 */
#include "data/intstack.h"

#include <climits>
#include <new>
#include <string>

#include "data/debug_log.h"

void intstackinit(IntStack& stack) {
  try {
    std::vector<int> block(INTSTACK_FIRST_BLOCK, 0);
    stack.block.swap(block);
  } catch (const std::bad_alloc&) {
    debug("intstackinit: out of memory");
    stack.block.clear();
    stack.top = nullptr;
    return;
  }
  stack.top = stack.block.data();
  stack.capacity = INTSTACK_FIRST_BLOCK - 4;
}

void intstackfree(IntStack& stack) {
  std::vector<int>().swap(stack.block);
  stack.top = nullptr;
  stack.capacity = -1;
}

int intstackused(const IntStack& stack) {
  if (!stack.top || stack.block.empty()) return 0;
  return static_cast<int>(stack.top - stack.block.data());
}

bool intstackreserve(IntStack& stack, int k) {
  if (stack.block.empty() || !stack.top) {
    debug("intstackreserve: stack has no block");
    return false;
  }
  long used = intstackused(stack);
  long need = used + (k > 0 ? k : 0);
  long capacity = stack.capacity;
  // The test is strict, so one element stays spare: 500 used plus k = 8 needs 508, which equals
  // the first capacity and grows it to 1020.
  if (need < capacity) return true;
  // Several steps when k needs them: callers push all k values after one call.
  while (need >= capacity) {
    capacity += INTSTACK_STEP;
    // Growth doubles its step past 2048: 508, 1020, 1532, 2044, then 3068.
    if (capacity > 2048) capacity += INTSTACK_STEP;
    if (capacity > INT_MAX / 2) {
      debug("intstackreserve: " + std::to_string(k) + " more ints will not fit");
      return false;
    }
  }
  try {
    stack.block.resize(static_cast<size_t>(capacity), 0);
  } catch (const std::bad_alloc&) {
    debug("intstackreserve: out of memory");
    return false;
  }
  // resize may move the elements, so top is rebuilt from the depth saved beforehand.
  stack.top = stack.block.data() + used;
  stack.capacity = static_cast<int>(capacity);
  return true;
}
