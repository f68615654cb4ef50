// Inside the stepper: the top instance's values on script_stack and checks of
// the nodes it enters. Every pop stays above the instance's own stack base and
// every push has room, so a malformed script cannot reach memory it does not
// own; a fault is remembered and stops the script at the stepper's next step.
#pragma once

#include <algorithm>

#include "data/intstack.h"
#include "script/script_cache.h"
#include "script/script_instances.h"
#include "script/script_stepper.h"

enum StackFault { STACK_OK = 0, STACK_UNDERFLOW = 1, STACK_FULL = 2 };
extern StackFault stack_fault;

inline int* stack_floor(const ScriptInstance& in) { return script_stack.block.data() + in.stack_base; }

inline void stack_push(int v) {
  IntStack& s = script_stack;
  if (s.top - s.block.data() >= s.capacity && !intstackreserve(s, 8)) {
    stack_fault = STACK_FULL;
    return;
  }
  *s.top++ = v;
}

inline int stack_pop(const ScriptInstance& in) {
  if (script_stack.top <= stack_floor(in)) {
    stack_fault = STACK_UNDERFLOW;
    return 0;
  }
  return *--script_stack.top;
}

inline void stack_drop(const ScriptInstance& in, int n) {
  if (n <= 0) return;
  if (script_stack.top - stack_floor(in) < n) {
    stack_fault = STACK_UNDERFLOW;
    script_stack.top = stack_floor(in);
    return;
  }
  script_stack.top -= n;
}

// The k-th value from the top (0 the top); a scratch int when the instance has fewer.
inline int& stack_peek(const ScriptInstance& in, int k) {
  static int scratch;
  if (script_stack.top - stack_floor(in) <= k) {
    stack_fault = STACK_UNDERFLOW;
    return scratch = 0;
  }
  return script_stack.top[-1 - k];
}

// A node the stepper may enter: its three header words and its arguments lie in
// the body, and a math or command node has at most 33 arguments.
inline bool node_fits(const ScriptInstance& in, int offset) {
  int size = in.script->size;
  if (offset < 0 || offset > size - 3) return false;
  int kind = in.code[offset], argc = in.code[offset + 2];
  if ((kind == NODE_MATH || kind == NODE_COMMAND) && argc > SCRIPT_MAX_ARGS) return false;
  return argc >= 0 && argc <= size - 3 - offset;
}

// A node that decides after each argument whether to evaluate the next.
inline bool decides_each_argument(const int* node) {
  return (node[0] == NODE_FLOW && (node[1] == FLOW_IF || node[1] > FLOW_ELSE)) ||
         (node[0] == NODE_MATH && node[1] >= 20);
}

// The step count at which the stepper next looks at the tick's bounds.
extern int script_next_check;
// Looks at the tick's bounds (poll, step limit, clock) with script_tick_steps
// counted; false (reported) when the script is to stop.
bool tick_checkpoint(ScriptInstance& in);
// The step at which the clock is next looked at (script_tick_begin resets it).
extern int script_next_clock_step;
// A command or a script call is about to run: the clock is looked at sooner.
[[gnu::always_inline]] inline void count_command_work() {
  script_next_clock_step -= SCRIPT_COMMAND_CLOCK_STEPS - 1;
  script_next_check = std::min(script_next_check, std::max(script_next_clock_step, script_tick_steps + 1));
}
// Performs the common visits of the top instance with its state in locals,
// script calls and ends of called scripts included: FAST_CHECKED when the
// instance's next visit needs the checked steps (left to them, not counted),
// FAST_TOP_CHANGED when another instance is now on top (or none), to be looked
// at afresh, FAST_STOPPED when the tick's bounds stopped the script (reported).
enum FastStepsEnd { FAST_CHECKED, FAST_TOP_CHANGED, FAST_STOPPED };
int run_fast_steps(ScriptInstance& in);
// State done: the top script ends (popscript); false when none is left to run.
bool finish_script();
// A script call node with its argc values on the stack: the script starts and
// runs next, or, when it does not start, the values are dropped and the node
// gives 0.
void call_script(ScriptInstance& in, int id, int argc);

// Reports a malformed script (level 6) and puts the instance in the error state.
void script_corrupt(ScriptInstance& in, const std::string& what);
// Makes the parent popped from the stack current; false (reported) for a bad one.
bool enter_parent(ScriptInstance& in, int& argument_index);
// State return: back to the parent with the node's value.
void script_return(ScriptInstance& in);
// State next: the top instance's current node decides what follows; false when
// every script was ended.
bool script_next(ScriptInstance& in);
