// The growable int stack of the script interpreter. Its owner pushes by storing
// at top and moving top on one element, pops by moving top back, and calls
// intstackreserve before pushing k values.
#pragma once

#include <vector>

constexpr int INTSTACK_FIRST_BLOCK = 512;  // ints in a new stack's block
constexpr int INTSTACK_STEP = 512;         // ints added by one growth step

struct IntStack {
  int* top = nullptr;      // the next free element
  std::vector<int> block;  // the elements; empty when none
  int capacity = -1;       // usable ints; -1 after freeing
};

// A new stack: a block of 512 ints, capacity 508, top at the block's start. When
// the block cannot be allocated (logged) the block stays empty and top none.
void intstackinit(IntStack& stack);
// Frees the block when there is one; capacity becomes -1.
void intstackfree(IntStack& stack);
// Makes room for k more pushes, growing as many steps as needed (contents kept,
// top moved with the block). False (logged, stack unchanged) when it cannot.
bool intstackreserve(IntStack& stack, int k);
// The ints now on the stack.
int intstackused(const IntStack& stack);
