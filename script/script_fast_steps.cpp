// The stepper's common visits at speed: each script's nodes are checked once
// when it is loaded, and the visits of well-formed nodes (reads, numbers,
// blocks, loops, ifs, plain math) run with the instance's state in locals.
// Anything else (commands, script calls, breaks, switches, errors, the end of
// the script) is left to the checked steps of the stepper, which then see the
// instance exactly as they would have left it themselves.
#include <cstdint>

#include "script/script_stack_ops.h"
#include "script/script_variables.h"

namespace {

enum : uint8_t {
  NODE_FITS = 1,       // header and arguments in the body; at most 33 for math and commands
  NODE_DECIDES = 2,    // decides after each argument whether to evaluate the next
  NODE_LEAF_MATH = 4,  // a math node of two arguments, each a number or a variable in range
};

bool leaf_in_range(const CachedScript& s, int offset) {
  if (offset < 0 || offset > s.size - 3) return false;
  int kind = s.code[offset], id = s.code[offset + 1];
  return kind == NODE_NUMBER || (kind == NODE_GLOBAL && id >= 0 && id < SCRIPT_GLOBALS) ||
         (kind == NODE_LOCAL && id >= 0 && id < s.variables);
}

// The value of a leaf that leaf_in_range accepted.
inline int leaf_value(const int* c, const int* locals) {
  return c[0] == NODE_NUMBER ? c[1] : c[0] == NODE_GLOBAL ? script_globals[c[1]] : locals[c[1]];
}

}  // namespace

void script_decode_nodes(CachedScript& s) {
  s.node_flags.assign(static_cast<size_t>(s.size), 0);
  for (int at = 0; at <= s.size - 3; ++at) {
    int kind = s.code[at], id = s.code[at + 1], argc = s.code[at + 2];
    bool fits = argc >= 0 && argc <= s.size - 3 - at && !((kind == NODE_MATH || kind == NODE_COMMAND) && argc > SCRIPT_MAX_ARGS);
    if (!fits) continue;
    uint8_t f = NODE_FITS;
    if ((kind == NODE_FLOW && (id == FLOW_IF || id > FLOW_ELSE)) || (kind == NODE_MATH && id >= MATH_LOGICAL_AND))
      f |= NODE_DECIDES;
    else if (kind == NODE_MATH && argc == 2 && id > MATH_POWER && id != MATH_NOT && leaf_in_range(s, s.code[at + 3]) &&
             leaf_in_range(s, s.code[at + 4]))
      f |= NODE_LEAF_MATH;
    s.node_flags[static_cast<size_t>(at)] = f;
  }
}

bool run_fast_steps(ScriptInstance& in) {
  const int* const code = in.code;
  const uint8_t* const flags = in.script->node_flags.data();
  const int size = in.script->size;
  const int variables = in.script->variables;
  int* const locals = script_heap + in.heap_base;
  // The stepper refuses a path longer than the body could hold without a cycle.
  const int64_t deepest_parent = size / 3 - 2;
  IntStack& stack = script_stack;
  int* const floor = stack.block.data() + in.stack_base;
  int* const end = stack.block.data() + stack.capacity;
  int* sp = stack.top;
  int off = in.node_offset, ai = in.argument_index, depth = in.depth, state = in.state;
  int result = script_result;
  int steps = script_tick_steps;
  if (off < 0 || off > size - 3 || !(flags[off] & NODE_FITS)) return true;

  auto save = [&] {
    in.node_offset = off;
    in.argument_index = ai;
    in.depth = depth;
    in.state = state;
    script_result = result;
    stack.top = sp;
    script_tick_steps = steps;
  };
  auto held = [&](int n) { return sp - floor >= n; };

  for (;;) {
    if (++steps >= script_next_check) {
      save();
      if (!tick_checkpoint(in)) {
        in.state = SCRIPT_ERROR;
        return false;
      }
    }
    const int* node = code + off;
    switch (state) {
      case SCRIPT_DOARG:
        for (;;) {
          if (ai < 0 || ai >= node[2]) goto checked;
          int child = node[3 + ai];
          if (child < 0 || child > size - 3) goto checked;
          const int* c = code + child;
          int v;
          if (c[0] == NODE_NUMBER) {
            v = c[1];
          } else if (c[0] == NODE_GLOBAL) {
            if (c[1] < 0 || c[1] >= SCRIPT_GLOBALS) goto checked;
            v = script_globals[c[1]];
          } else if (c[0] == NODE_LOCAL) {
            if (c[1] < 0 || c[1] >= variables) goto checked;
            v = locals[c[1]];
          } else {
            uint8_t f = flags[child];
            if (c[0] <= NODE_NOOP || !(f & NODE_FITS) || depth > deepest_parent) goto checked;
            // Two leaves and an operation that cannot fail: its value at once,
            // as if the node had been entered, evaluated and left.
            int r = 0;
            int a = 0, b = 0;
            if (f & NODE_LEAF_MATH) {
              a = leaf_value(code + c[3], locals);
              b = leaf_value(code + c[4], locals);
            }
            if ((f & NODE_LEAF_MATH) && math_quiet(c[1], a, b, r, locals, variables)) {
              command_args[0] = a;
              command_args[1] = b;
              v = result = r;
            } else {
              if (end - sp <= c[2] + 7) goto checked;
              *sp++ = off;
              *sp++ = ai;
              ++depth;
              off = child;
              ai = 0;
              result = 0;
              node = c;
              if (c[2] == 0) break;  // it runs in state next
              continue;
            }
          }
          if (sp >= end) goto checked;
          *sp++ = v;
          ++ai;
          if (ai >= node[2] || (flags[off] & NODE_DECIDES)) break;
        }
        state = SCRIPT_NEXT;
        break;

      case SCRIPT_RETURN: {
        if (depth <= 0 || !held(2)) goto checked;
        int parent_ai = sp[-1], parent = sp[-2];
        if (parent < 0 || parent > size - 3 || !(flags[parent] & NODE_FITS) || parent_ai < 0 ||
            parent_ai >= code[parent + 2])
          goto checked;
        sp -= 2;
        --depth;
        off = parent;
        *sp++ = result;
        ai = parent_ai + 1;
        state = ai < code[off + 2] && !(flags[off] & NODE_DECIDES) ? SCRIPT_DOARG : SCRIPT_NEXT;
        break;
      }

      case SCRIPT_NEXT: {
        int kind = node[0], id = node[1], argc = node[2];
        if (ai < 0) goto checked;
        if (ai < argc) {
          // The visit decides on the arguments so far; a bail-out leaves state next.
          int to = SCRIPT_DOARG;
          if (ai == 0) {
            // every node evaluates its first argument
          } else if (kind == NODE_FLOW && id == FLOW_IF) {
            if (ai == 1) {
              if (!held(1) || sp >= end) goto checked;
              if (sp[-1] == 0) {
                *sp++ = 0;  // the then's place
                ai = 2;
              }
            } else {
              if (ai != 2 || !held(2)) goto checked;
              sp -= 2;
              result = 0;
              to = SCRIPT_RETURN;
            }
          } else if (kind == NODE_FLOW && id == FLOW_WHILE) {
            if (ai != 1 || !held(1)) goto checked;
            if (sp[-1] == 0) {
              --sp;
              result = 0;
              to = SCRIPT_RETURN;
            }
          } else if (kind == NODE_FLOW && id == FLOW_FOR) {
            if (ai == 2) {
              int* counter = held(2) ? script_variable_slot(sp[-2], locals, variables) : nullptr;
              if (!counter) goto checked;
              *counter = sp[-1];
            } else if (ai == 4) {
              int* counter = held(4) ? script_variable_slot(sp[-4], locals, variables) : nullptr;
              if (!counter) goto checked;
              int last = sp[-2], step = sp[-1];
              if ((step > 0 && *counter > last) || (step < 0 && *counter < last)) {
                sp -= 4;
                result = 0;
                to = SCRIPT_RETURN;
              }
            } else if (ai != 1 && ai != 3) {
              goto checked;
            }
          } else if (kind == NODE_FLOW && id == FLOW_SWITCH) {
            goto checked;
          } else if (kind == NODE_MATH && ai == 1 && (id == MATH_LOGICAL_AND || id == MATH_LOGICAL_OR)) {
            if (!held(1)) goto checked;
            if (id == MATH_LOGICAL_AND ? sp[-1] == 0 : sp[-1] != 0) {
              --sp;
              result = id == MATH_LOGICAL_OR;
              to = SCRIPT_RETURN;
            }
          }
          state = to;
          break;
        }
        if (kind == NODE_MATH) {
          if (!held(argc)) goto checked;
          int a = argc > 0 ? sp[-argc] : command_args[0];
          int b = argc > 1 ? sp[1 - argc] : command_args[1];
          int r = result;
          if (!math_quiet(id, a, b, r, locals, variables)) goto checked;
          for (int i = argc - 1; i >= 0; --i) command_args[i] = *--sp;
          result = r;
          state = SCRIPT_RETURN;
          break;
        }
        if (kind != NODE_FLOW) goto checked;
        switch (id) {
          case FLOW_WHILE:
            if (ai != 2 || !held(2)) goto checked;
            sp -= 2;
            ai = 0;  // test again
            break;
          case FLOW_FOR: {
            if (ai != 5 || !held(5)) goto checked;
            int* counter = script_variable_slot(sp[-5], locals, variables);
            if (!counter) goto checked;
            --sp;  // the body's value
            *counter = static_cast<int>(static_cast<unsigned>(*counter) + static_cast<unsigned>(sp[-1]));
            ai = 4;  // test again
            break;
          }
          case FLOW_RETURN:
            if (ai > 0) {
              if (!held(ai)) goto checked;
              sp -= ai - 1;
              in.return_value = *--sp;
            } else {
              in.return_value = 0;
            }
            state = SCRIPT_RETURN;
            break;
          case FLOW_BREAK:
          case FLOW_CONTINUE:
          case FLOW_EXIT:
          case FLOW_EXITRETURN:
          case FLOW_SWITCH: goto checked;
          default:
            if (!held(ai)) goto checked;
            sp -= ai;
            result = 0;
            state = SCRIPT_RETURN;
            break;
        }
        break;
      }

      default: goto checked;
    }
  }

checked:
  --steps;  // the checked step counts this visit
  save();
  point_current_node(in);
  return true;
}
