// State next of the stepper: what the current node does with the arguments
// evaluated so far, the flow constructs, and what a node does once all its
// arguments are evaluated (math, commands, script calls, loops, breaks).
#include <string>

#include "script/script_commands.h"
#include "script/script_services.h"
#include "script/script_stack_ops.h"
#include "script/script_variables.h"

namespace {

constexpr int WHOLE_SCRIPT = 9999;

void end_node(ScriptInstance& in, int drop) {
  stack_drop(in, drop);
  script_result = 0;
  in.state = SCRIPT_RETURN;
}

void overstepped(ScriptInstance& in, const char* what) {
  Scripterr(what, 7);
  // Met again in the same state it would report for ever.
  in.state = SCRIPT_ERROR;
}

bool is_loop(const int* node) { return node[0] == NODE_FLOW && (node[1] == FLOW_FOR || node[1] == FLOW_WHILE); }

// The value of a node's one argument, popped with any others it has.
int first_value(ScriptInstance& in, int count) {
  if (count <= 0) return 0;
  stack_drop(in, count - 1);
  return stack_pop(in);
}

// Leaves n enclosing do blocks (9999: the whole script), dropping the values of
// each node left, then returns to the node reached.
void scriptbreak(ScriptInstance& in, int n) {
  while (n > 0) {
    if (--in.depth < 0) {
      in.state = SCRIPT_DONE;
      return;
    }
    int ai = 0;
    if (!enter_parent(in, ai)) return;
    const int* node = in.code + in.node_offset;
    if (node[0] == NODE_FLOW && node[1] == FLOW_DO) --n;
    stack_drop(in, node[0] == NODE_FLOW && node[1] == FLOW_SWITCH ? 2 : ai);
  }
  script_return(in);
}

void for_test(ScriptInstance& in) {
  if (script_debug_mode & 64) debugger_step_hook(script_debug_mode, 5);
  int end = stack_peek(in, 1), step = stack_peek(in, 0);
  int counter = read_script_variable(stack_peek(in, 3));
  if ((step > 0 && counter > end) || (step < 0 && counter < end))
    end_node(in, 4);
  else
    in.state = SCRIPT_DOARG;
}

void switch_step(ScriptInstance& in, const int* node, int ai) {
  if (ai == 1) {
    stack_push(0);  // the match flag: 0 searching, 1 a block has run, 2 fall through
    in.state = SCRIPT_DOARG;
    return;
  }
  int value = stack_pop(in);
  int flag = stack_pop(in);
  if (flag == 0) {
    if (value == stack_peek(in, 0)) flag = 1;
  } else if (flag == 2) {
    flag = 1;
  } else {
    end_node(in, 1);
    return;
  }
  int argc = node[2];
  for (; ai < argc; ++ai) {
    int a = node[3 + ai];
    if (a < 0 || a > in.script->size - 3) {
      script_corrupt(in, "switch argument at " + std::to_string(a));
      return;
    }
    bool block = in.code[a] == NODE_FLOW;
    if ((flag == 1 && block) || (flag == 0 && (!block || ai == argc - 1))) {
      stack_push(flag);
      in.argument_index = ai;
      in.state = SCRIPT_DOARG;
      return;
    }
  }
  in.argument_index = ai;
  end_node(in, 1);
}

// Arguments remain: the node may decide on the ones evaluated.
void decide(ScriptInstance& in, const int* node, int ai) {
  in.state = SCRIPT_DOARG;
  if (ai == 0) return;
  if (node[0] == NODE_FLOW) {
    switch (node[1]) {
      case FLOW_IF:
        if (ai == 1) {
          if (stack_peek(in, 0) == 0) {
            stack_push(0);  // the then's place
            in.argument_index = 2;
          }
        } else if (ai == 2) {
          end_node(in, 2);
        } else {
          overstepped(in, "if statement overstepped bounds");
        }
        return;
      case FLOW_WHILE:
        if (ai != 1)
          overstepped(in, "while statement has jumped the curb");
        else if (stack_peek(in, 0) == 0)
          end_node(in, 1);
        return;
      case FLOW_FOR:
        if (ai == 2)
          write_script_variable(stack_peek(in, 1), stack_peek(in, 0));
        else if (ai == 4)
          for_test(in);
        else if (ai != 1 && ai != 3)
          overstepped(in, "for statement is being difficult");
        return;
      case FLOW_SWITCH: switch_step(in, node, ai); return;
      default: return;
    }
  }
  if (node[0] == NODE_MATH && ai == 1) {
    if (node[1] == MATH_LOGICAL_AND && stack_peek(in, 0) == 0) {
      end_node(in, 1);
    } else if (node[1] == MATH_LOGICAL_OR && stack_peek(in, 0) != 0) {
      end_node(in, 1);
      script_result = 1;
    }
  }
}

void flow_done(ScriptInstance& in, const int* node) {
  int ai = in.argument_index;
  switch (node[1]) {
    case FLOW_RETURN:
      in.return_value = first_value(in, ai);
      in.state = SCRIPT_RETURN;
      return;
    case FLOW_BREAK:
      scriptbreak(in, first_value(in, ai));
      if (in.state != SCRIPT_DONE && in.state != SCRIPT_ERROR && is_loop(in.code + in.node_offset))
        end_node(in, in.argument_index);
      return;
    case FLOW_CONTINUE: {
      scriptbreak(in, first_value(in, ai));
      if (in.state == SCRIPT_DONE || in.state == SCRIPT_ERROR) return;
      const int* reached = in.code + in.node_offset;
      if (reached[0] == NODE_FLOW && reached[1] == FLOW_SWITCH) {
        stack_peek(in, 1) = 2;  // fall into the next block
        stack_peek(in, 0) = 0;
      } else if (!is_loop(reached)) {
        stack_drop(in, 1);  // the block runs again
        --in.argument_index;
      }
      return;
    }
    case FLOW_EXIT: scriptbreak(in, WHOLE_SCRIPT); return;
    case FLOW_EXITRETURN:
      in.return_value = first_value(in, ai);
      scriptbreak(in, WHOLE_SCRIPT);
      return;
    case FLOW_SWITCH: end_node(in, 3); return;
    default: end_node(in, ai); return;
  }
}

}  // namespace

// A script call: the new script runs next and hands its value back through
// popscript; one that does not start leaves 0.
void call_script(ScriptInstance& in, int id, int argc) {
  if (script_stack.top - stack_floor(in) < argc) {
    stack_fault = STACK_UNDERFLOW;
    return;
  }
  // The values stay in place while the script starts: starting pushes nothing.
  const int* values = script_stack.top - argc;
  static const std::string trigger = "indirect";
  bool started = start_script(id, current_script_index + 1, false, trigger, 0) == 1;
  if (started)
    for (int i = argc - 1; i >= 0; --i) set_script_arg(i, values[i]);
  stack_drop(in, argc);
  if (started) return;
  script_result = 0;
  in.state = SCRIPT_RETURN;
  // The failed start may have evicted the caller's code; the stepper reloads it.
  point_current_node(in);
}

bool script_next(ScriptInstance& in) {
  if (script_debug_mode & 8) {
    debugger_step_hook(script_debug_mode, 1);
    if (current_script_index < 0 || &in != &script_instances[current_script_index] || !in.code ||
        in.state != SCRIPT_NEXT)
      return current_script_index >= 0;
  }
  const int* node = in.code + in.node_offset;
  int kind = node[0], id = node[1], argc = node[2];
  if (in.argument_index < argc) {
    decide(in, node, in.argument_index);
    return true;
  }
  switch (kind) {
    case NODE_FLOW:
      if (id == FLOW_WHILE || id == FLOW_FOR) {
        int expected = id == FLOW_WHILE ? 2 : 5;
        if (in.argument_index != expected) {
          Scripterr(std::string(id == FLOW_WHILE ? "while" : "for") + " fell out of bounds, landed on " +
                        std::to_string(in.argument_index),
                    7);
          kill_all_scripts();
          return false;
        }
        if (id == FLOW_WHILE) {
          stack_drop(in, 2);
        } else {
          stack_drop(in, 1);
          int counter = stack_peek(in, 3), step = stack_peek(in, 0);
          write_script_variable(counter, static_cast<int>(static_cast<unsigned>(read_script_variable(counter)) +
                                                          static_cast<unsigned>(step)));
        }
        in.argument_index = id == FLOW_WHILE ? 0 : 4;  // test again
        return true;
      }
      flow_done(in, node);
      return true;
    case NODE_MATH:
    case NODE_COMMAND:
      for (int i = argc - 1; i >= 0; --i) command_args[i] = stack_pop(in);
      in.state = SCRIPT_RETURN;
      if (stack_fault) return true;
      if (kind == NODE_MATH) {
        script_math();
      } else {
        count_command_work();
        game_commands(id);
      }
      return true;
    case NODE_CALL:
      count_command_work();
      call_script(in, id, argc);
      return true;
    case NODE_NOOP:
      Scripterr("stnext encountered noop " + std::to_string(id) + " at " + std::to_string(in.node_offset) + " in " +
                    std::to_string(current_script_index),
                6);
      kill_all_scripts();
      return false;
    default:
      Scripterr("illegal kind " + std::to_string(kind) + " " + std::to_string(id) + " in stnext", 6);
      kill_all_scripts();
      return false;
  }
}
