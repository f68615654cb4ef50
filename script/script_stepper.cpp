/*
 * Runs the top script instance as a state machine over its node tree, one state per pass of the
 * loop in stnext, with no recursion in C++. Evaluating arguments pushes plain values on
 * script_stack, or pushes a return point and goes down into a nested node; a returning node pops
 * that point and pushes script_result as its parent's argument. Stack faults and corrupt nodes are
 * turned into the error state, which ends all scripts. Counters shared with the fast steps bound
 * the work of a tick, so script_tick_begin has to come before the tick's first stnext.
 */
#include "script/script_stepper.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "gfx/input.h"
#include "platform/platform.h"
#include "script/script_runner.h"
#include "script/script_services.h"
#include "script/script_stack_ops.h"
#include "script/script_variables.h"

int command_args[SCRIPT_MAX_ARGS];
int script_result = 0;
const int* current_script_node = nullptr;
int script_tick_step_limit = SCRIPT_TICK_STEP_LIMIT;
int script_tick_steps = 0;
int script_next_check = 0;
// The stack helpers record a fault here and carry on with a harmless value such as 0; stnext turns
// it into a script error at its next pass.
StackFault stack_fault = STACK_OK;

int current_node_words[3];

void script_corrupt(ScriptInstance& in, const std::string& what) {
  Scripterr("Script " + std::to_string(in.id) + " corrupt: " + what, 6);
  in.state = SCRIPT_ERROR;
}

// Expects an offset that node_fits refused. The bounds are tested first because the argument count
// can be read just when the three header words lie in the body.
static std::string node_problem(const ScriptInstance& in, int offset) {
  std::string at = "node at " + std::to_string(offset);
  if (offset < 0 || offset > in.script->size - 3)
    return at + " lies outside its " + std::to_string(in.script->size) + " words";
  return at + " has " + std::to_string(in.code[offset + 2]) + " arguments";
}

// Makes the node at offset, with argument index, the current one.
static void make_current(ScriptInstance& in, int offset, int argument_index) {
  in.node_offset = offset;
  in.argument_index = argument_index;
  // Comes last, as it reads the node_offset set above.
  point_current_node(in);
}

bool enter_parent(ScriptInstance& in, int& argument_index) {
  // Popped in the reverse of the order evaluate_arguments pushed them: the argument index first,
  // then the node offset.
  argument_index = stack_pop(in);
  int offset = stack_pop(in);
  // The state is left as it is here; stnext sees the fault on its next pass and makes it an error.
  if (stack_fault) return false;
  // The index must name an argument the parent has: with 2 arguments, 0 and 1 pass and 2 is
  // refused.
  if (!node_fits(in, offset) || argument_index < 0 || argument_index >= in.code[offset + 2]) {
    script_corrupt(in, "bad return point " + std::to_string(offset) + ":" + std::to_string(argument_index));
    return false;
  }
  make_current(in, offset, argument_index);
  return true;
}

// State read: the root node becomes current.
static void start_root(ScriptInstance& in) {
  if (script_stack.block.empty()) intstackinit(script_stack);
  // Values below this mark belong to the instances underneath; stack_pop and stack_drop refuse to
  // go past it.
  in.stack_base = intstackused(script_stack);
  if (!node_fits(in, 0)) {
    script_corrupt(in, "root " + node_problem(in, 0));
    return;
  }
  make_current(in, 0, 0);
  script_result = 0;
  in.state = SCRIPT_NEXT;
  if (!intstackreserve(script_stack, in.code[2] + 5)) stack_fault = STACK_FULL;
  if (in.code[0] != NODE_FLOW) {
    Scripterr("Root script command not flow, but " + std::to_string(in.code[0]), 6);
    in.state = SCRIPT_ERROR;
  }
}

// State doarg: evaluates arguments of the current node, pushing plain values
// and entering the first argument that is a node of its own.
static void evaluate_arguments(ScriptInstance& in) {
  // Set first, so that a normal exit hands the node to script_next; the error exits below
  // overwrite it. A math node with the numbers 2 and 3 as arguments pushes both and leaves with
  // argument_index 2.
  in.state = SCRIPT_NEXT;
  for (;;) {
    const int* node = in.code + in.node_offset;
    int ai = in.argument_index;
    if (ai < 0 || ai >= node[2]) {
      script_corrupt(in, "argument " + std::to_string(ai) + " of node at " + std::to_string(in.node_offset));
      return;
    }
    int child = node[3 + ai];
    // Room for three words is enough to read a plain value; the argument count is checked further
    // down, for nodes that are entered.
    if (child < 0 || child > in.script->size - 3) {
      script_corrupt(in, "argument " + node_problem(in, child));
      return;
    }
    const int* c = in.code + child;
    switch (c[0]) {
      case NODE_NUMBER: stack_push(c[1]); break;
      case NODE_GLOBAL:
        if (c[1] < 0 || c[1] >= SCRIPT_GLOBALS) {
          Scripterr("Illegal global variable id " + std::to_string(c[1]), 5);
          in.state = SCRIPT_ERROR;
          return;
        }
        stack_push(script_globals[c[1]]);
        break;
      case NODE_LOCAL:
        // Slots past the script's own would be another instance's locals.
        if (c[1] < 0 || c[1] >= in.script->variables) {
          Scripterr("Illegal local variable id " + std::to_string(c[1]), 5);
          in.state = SCRIPT_ERROR;
          return;
        }
        stack_push(script_heap[in.heap_base + c[1]]);
        break;
      default:
        if (c[0] <= NODE_NOOP) {
          Scripterr("Illegal statement type " + std::to_string(c[0]), 6);
          in.state = SCRIPT_ERROR;
          return;
        }
        if (!node_fits(in, child)) {
          script_corrupt(in, node_problem(in, child));
          return;
        }
        // Each node on the path takes three words of its own: a longer path
        // goes round a cycle of nodes and would fill the stack.
        if (3 * (int64_t{in.depth} + 2) > in.script->size) {
          // At depth 0 the root and its child need 3 * 2 = 6 words, so a body of 5 words is
          // refused here.
          script_corrupt(in, "nodes nested deeper than its body holds, at " + std::to_string(child));
          return;
        }
        ++in.depth;
        if (!intstackreserve(script_stack, c[2] + 7)) stack_fault = STACK_FULL;
        // The return point: enter_parent relies on this order, offset below index.
        stack_push(in.node_offset);
        stack_push(ai);
        make_current(in, child, 0);
        script_result = 0;
        // With no arguments to evaluate, script_next performs the node at once; otherwise the loop
        // goes on with the child's first argument.
        if (c[2] == 0) return;
        continue;
    }
    in.argument_index = ++ai;
    // For a node such as if, script_next must see the value just pushed before a further argument
    // is evaluated.
    if (ai >= node[2] || decides_each_argument(node)) return;
  }
}

void script_return(ScriptInstance& in) {
  // Going below 0 means the root itself has returned, so there is no return point to pop.
  if (--in.depth < 0) {
    in.state = SCRIPT_DONE;
    return;
  }
  int ai = 0;
  if (!enter_parent(in, ai)) return;
  // The return point is off the stack by now, so the value lands directly above the parent's
  // earlier arguments.
  stack_push(script_result);
  in.argument_index = ++ai;
  const int* node = in.code + in.node_offset;
  // The same choice as at the end of evaluate_arguments: in a parent with 3 plain arguments,
  // returning from argument 0 evaluates argument 1, while returning from argument 2 goes to
  // script_next.
  in.state = ai < node[2] && !decides_each_argument(node) ? SCRIPT_DOARG : SCRIPT_NEXT;
}

bool finish_script() {
  int popped = popscript();
  if (script_debug_mode & 8) debugger_step_hook(script_debug_mode, 2);
  if (popped == 1 || current_script_index < 0) return false;
  // popscript uncovered another script; the mark left in script_recheck depends on whether that
  // script is waiting.
  if (popped == 2) script_recheck = script_instances[current_script_index].state == SCRIPT_WAIT ? -1 : -2;
  return true;
}

// The step at which the next poll, the next look at the clock, are due, and
// when the clock was first read in this tick (negative: not yet).
static int next_poll_step = SCRIPT_POLL_STEPS;
int script_next_clock_step = 0;
static double tick_started = -1;

static void stop_runaway(ScriptInstance& in, const std::string& what) {
  Scripterr("Script " + std::to_string(in.id) + " ran " + what +
                " in one tick without waiting: stopped, as a script that never waits would lock the game",
            6);
}

bool tick_checkpoint(ScriptInstance& in) {
  if (script_tick_steps >= next_poll_step) {
    next_poll_step = script_tick_steps + SCRIPT_POLL_STEPS;
    poll_stop_requests();
  }
  // Every later step of the tick looks again, and stops its script too.
  if (script_tick_steps > script_tick_step_limit) {
    stop_runaway(in, std::to_string(script_tick_step_limit) + " steps");
    script_next_check = script_tick_steps + 1;
    return false;
  }
  if (script_tick_steps >= script_next_clock_step) {
    script_next_clock_step = script_tick_steps + SCRIPT_CLOCK_STEPS;
    double now = plat_monotonic_seconds();
    if (tick_started < 0) {
      // The time limit runs from this first reading, not from script_tick_begin.
      tick_started = now;
    } else if ((now - tick_started) * 1000 > SCRIPT_TICK_TIME_LIMIT_MS) {
      stop_runaway(in, "for more than " + std::to_string(SCRIPT_TICK_TIME_LIMIT_MS) + " ms");
      // Both are pulled in: with script_next_check alone, the next step would get here but skip
      // the clock, whose step was just moved 4096 ahead.
      script_next_clock_step = script_next_check = script_tick_steps + 1;
      return false;
    }
  }
  // The nearest of the three bounds. At step 1 of a tick with the default limit these are 1048576,
  // 4097 and 67108865, so the next look is at step 4097. The sum is made in 64 bits so that a
  // limit of INT_MAX cannot overflow.
  int64_t next = std::min<int64_t>({next_poll_step, script_next_clock_step, int64_t{script_tick_step_limit} + 1});
  script_next_check = static_cast<int>(next);
  return true;
}

// The checks of one step: the tick's work bound and the window's close request.
static bool within_tick_bound(ScriptInstance& in) {
  // Keeps the usual step down to one increment and one comparison.
  if (++script_tick_steps < script_next_check) return true;
  return tick_checkpoint(in);
}

void stnext() {
  stack_fault = STACK_OK;
  if (current_script_index < 0 || !ensurescriptloaded(script_instances[current_script_index], true)) return;
  const int* checked_code = nullptr;
  for (;;) {
    if (current_script_index < 0) return;
    // Fetched afresh on each pass, since a step may have started or ended a script and changed the
    // top.
    ScriptInstance& in = script_instances[current_script_index];
    // Eviction, or a failed start after one, may have taken the code.
    if (!in.code) {
      if (!ensurescriptloaded(in, false)) return;
      point_current_node(in);
    }
    // Code loaded again is checked against the node the instance stands on.
    if (in.code != checked_code) {
      checked_code = in.code;
      // Later passes over the same code skip this check, as nodes are checked when they are
      // entered. An instance in state read has no current node yet; start_root checks its root.
      if (in.state != SCRIPT_READ && !node_fits(in, in.node_offset)) script_corrupt(in, node_problem(in, in.node_offset));
    }
    if (stack_fault) {
      script_corrupt(in, stack_fault == STACK_FULL ? "no room on the script stack" : "script stack underflow");
      stack_fault = STACK_OK;
    }
    // The common visits, until one needs the checked steps below.
    int fast = run_fast_steps(in);
    if (fast == FAST_STOPPED) {
      kill_all_scripts();
      return;
    }
    if (fast == FAST_TOP_CHANGED) continue;
    // The error state makes the switch below end all scripts, this one included.
    if (!within_tick_bound(in)) in.state = SCRIPT_ERROR;
    switch (in.state) {
      case SCRIPT_READ: start_root(in); break;
      case SCRIPT_DOARG: evaluate_arguments(in); break;
      case SCRIPT_RETURN: script_return(in); break;
      case SCRIPT_NEXT:
        if (!script_next(in)) return;
        break;
      case SCRIPT_WAIT: {
        const int* node = in.code + in.node_offset;
        // Kept in the instance because script_wait_ended picks the condition that ends the wait by
        // saved_id.
        in.saved_kind = node[0];
        in.saved_id = node[1];
        in.saved_argc = node[2];
        return;
      }
      case SCRIPT_DONE:
        if (!finish_script()) return;
        break;
      case SCRIPT_ERROR: kill_all_scripts(); return;
      default:
        Scripterr("script " + std::to_string(current_script_index) + " in illegal state " + std::to_string(in.state), 7);
        kill_all_scripts();
        return;
    }
  }
}

void script_tick_begin() {
  script_tick_steps = 0;
  // Must be 0 along with script_next_clock_step: a value left from the previous tick would delay
  // the first look at the clock.
  script_next_check = 0;  // the first step reads the clock
  next_poll_step = SCRIPT_POLL_STEPS;
  script_next_clock_step = 0;
  tick_started = -1;
}

void script_stepper_reset() {
  std::fill(std::begin(command_args), std::end(command_args), 0);
  script_result = 0;
  // script_math takes a null node as id -1, which it reports as unsupported.
  current_script_node = nullptr;
  script_tick_step_limit = SCRIPT_TICK_STEP_LIMIT;
  script_tick_begin();
  stack_fault = STACK_OK;
}
