// Script variables (the 4096 globals shared by all scripts and the locals of
// the running instance) and the 23 math operations of math nodes. Script
// arithmetic is signed 32-bit and wraps; it never traps.
#pragma once

#include <cstdint>

constexpr int SCRIPT_GLOBALS = 4096;

extern int script_globals[SCRIPT_GLOBALS];  // saved with the game

// Math ids of math nodes.
enum ScriptMathId {
  MATH_RANDOM = 0,
  MATH_POWER = 1,
  MATH_MODULO = 2,
  MATH_DIVIDE = 3,
  MATH_MULTIPLY = 4,
  MATH_SUBTRACT = 5,
  MATH_ADD = 6,
  MATH_XOR = 7,
  MATH_OR = 8,
  MATH_AND = 9,
  MATH_EQUAL = 10,
  MATH_NOT_EQUAL = 11,
  MATH_LESS = 12,
  MATH_GREATER = 13,
  MATH_LESS_EQUAL = 14,
  MATH_GREATER_EQUAL = 15,
  MATH_SET_VARIABLE = 16,
  MATH_INCREMENT = 17,
  MATH_DECREMENT = 18,
  MATH_NOT = 19,
  MATH_LOGICAL_AND = 20,
  MATH_LOGICAL_OR = 21,
  MATH_LOGICAL_XOR = 22,
};

// The int that variable id names among the globals and the given locals,
// nullptr when there is none.
[[gnu::always_inline]] inline int* script_variable_slot(int id, int* locals, int variables) {
  if (id >= 0) return id < SCRIPT_GLOBALS ? &script_globals[id] : nullptr;
  int64_t slot = -int64_t{id} - 1;
  return slot < variables ? locals + slot : nullptr;
}

inline int script_wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// Math operation id on a and b when it can neither fail nor needs more than
// plain arithmetic: false for random, power, an unknown id, a division by zero
// and a variable out of range, which script_math performs or reports. Set,
// increment and decrement write the variable (among the globals and the given
// locals); increment and decrement leave result as it was.
[[gnu::always_inline]] inline bool math_quiet(int id, int a, int b, int& result, int* locals, int variables) {
  int64_t wa = a, wb = b;
  switch (id) {
    case MATH_MODULO:
    case MATH_DIVIDE:
      if (b == 0) return false;
      // In 64 bits: INT_MIN / -1 wraps back to INT_MIN instead of trapping.
      result = script_wrap(id == MATH_MODULO ? wa % wb : wa / wb);
      return true;
    case MATH_MULTIPLY: result = script_wrap(wa * wb); return true;
    case MATH_SUBTRACT: result = script_wrap(wa - wb); return true;
    case MATH_ADD: result = script_wrap(wa + wb); return true;
    case MATH_XOR: result = a ^ b; return true;
    case MATH_OR: result = a | b; return true;
    case MATH_AND: result = a & b; return true;
    case MATH_EQUAL: result = a == b; return true;
    case MATH_NOT_EQUAL: result = a != b; return true;
    case MATH_LESS: result = a < b; return true;
    case MATH_GREATER: result = a > b; return true;
    case MATH_LESS_EQUAL: result = a <= b; return true;
    case MATH_GREATER_EQUAL: result = a >= b; return true;
    case MATH_SET_VARIABLE:
    case MATH_INCREMENT:
    case MATH_DECREMENT: {
      int* v = script_variable_slot(a, locals, variables);
      if (!v) return false;
      if (id == MATH_SET_VARIABLE)
        result = *v = b;
      else
        *v = script_wrap(id == MATH_INCREMENT ? int64_t{*v} + wb : int64_t{*v} - wb);
      return true;
    }
    case MATH_NOT: result = a == 0; return true;
    case MATH_LOGICAL_AND:
    case MATH_LOGICAL_OR: result = b != 0; return true;
    case MATH_LOGICAL_XOR: result = (a != 0) != (b != 0); return true;
    default: return false;
  }
}

// Variable id n >= 0 is global n (up to 4095); -k is local slot k - 1 of the
// top instance. An id outside the globals or the instance's locals is a
// level-5 script error: reading gives 0, writing stores nothing.
int read_script_variable(int id);
void write_script_variable(int id, int value);
// Performs the math node in current_script_node on command_args 0 and 1,
// leaving its value in script_result (some operations leave it as it was).
void script_math();
// All globals 0.
void script_variables_reset();
