// The statement stepper: walks the top script instance through its node tree
// without recursion, keeping the path from the root and the values evaluated
// so far on script_stack, until it waits, ends or stops.
#pragma once

#include "script/script_cache.h"
#include "script/script_instances.h"

// Node kinds of a script body.
enum ScriptNodeKind {
  NODE_NOOP = 0,
  NODE_NUMBER = 1,
  NODE_FLOW = 2,
  NODE_GLOBAL = 3,
  NODE_LOCAL = 4,
  NODE_MATH = 5,
  NODE_COMMAND = 6,
  NODE_CALL = 7,
};

// Flow ids; any other id evaluates its arguments like do.
enum ScriptFlowId {
  FLOW_DO = 0,
  FLOW_RETURN = 3,
  FLOW_IF = 4,
  FLOW_THEN = 5,
  FLOW_ELSE = 6,
  FLOW_FOR = 7,
  FLOW_WHILE = 10,
  FLOW_BREAK = 11,
  FLOW_CONTINUE = 12,
  FLOW_EXIT = 13,
  FLOW_EXITRETURN = 14,
  FLOW_SWITCH = 15,
};

constexpr int SCRIPT_MAX_ARGS = 33;  // command_args 0..32
// A tick's work before a script that never waits is stopped, in steps and in
// time: far above what a script does in one tick (a 256 x 256 map visited with
// a dozen statements per tile takes about 6 million steps), and short enough
// that the window is drawn again within a second even when each step is slow
// (a command that fails and logs).
constexpr int SCRIPT_TICK_STEP_LIMIT = 64 * 1024 * 1024;
constexpr int SCRIPT_TICK_TIME_LIMIT_MS = 500;
// Steps between two looks at the window's close request within a tick, and
// between two looks at the clock; a command or script call counts as
// SCRIPT_COMMAND_CLOCK_STEPS steps towards the next look at the clock.
constexpr int SCRIPT_POLL_STEPS = 1024 * 1024;
constexpr int SCRIPT_CLOCK_STEPS = 4096;
constexpr int SCRIPT_COMMAND_CLOCK_STEPS = 64;

extern int command_args[SCRIPT_MAX_ARGS];  // the evaluated arguments of the command or math node being performed
extern int script_result;                  // the value of the node being performed
// Kind, id and argument count of the node being executed (a copy of its first
// three words, so that eviction cannot leave it pointing at freed code).
extern const int* current_script_node;
// Steps stnext may take in one tick (tests and the fuzzer lower it), and those taken.
extern int script_tick_step_limit;
extern int script_tick_steps;

// Found once when a script is loaded: which body words hold a node the
// stepper may enter unchecked, and which of those it can perform in one go.
void script_decode_nodes(CachedScript& script);
// The start of a tick's script work: no steps taken, the clock not read yet.
void script_tick_begin();
// Advances the top instance until it waits, every script has ended, or an
// error stopped it. A malformed node, local id or stack is a script error.
void stnext();
extern int current_node_words[3];  // the copy current_script_node points at
// Copies the instance's current node into current_script_node (zeros when it has no code).
inline void point_current_node(const ScriptInstance& in) {
  if (in.code && in.script && in.node_offset >= 0 && in.node_offset <= in.script->size - 3) {
    const int* node = in.code + in.node_offset;
    current_node_words[0] = node[0];
    current_node_words[1] = node[1];
    current_node_words[2] = node[2];
  } else {
    current_node_words[0] = current_node_words[1] = current_node_words[2] = 0;
  }
  current_script_node = current_node_words;
}
// The command dispatcher's start state: no node, no arguments, the default limit.
void script_stepper_reset();
