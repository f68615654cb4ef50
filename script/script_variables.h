// Script variables (the 4096 globals shared by all scripts and the locals of
// the running instance) and the 23 math operations of math nodes. Script
// arithmetic is signed 32-bit and wraps; it never traps.
#pragma once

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
