// The stepper's common visits at speed: each script's nodes are checked once
// when it is loaded, and the visits of well-formed nodes (reads, numbers,
// blocks, loops, ifs, plain math) run with the instance's state in locals.
// Anything else (commands, script calls, breaks, switches, errors, the end of
// the script) is left to the checked steps of the stepper, which then see the
// instance exactly as they would have left it themselves.
#include <algorithm>
#include <cstdint>

#include "script/script_services.h"
#include "script/script_stack_ops.h"
#include "script/script_variables.h"

namespace {

// What script_decode_nodes finds of the node at a body word.
enum : uint16_t {
  NODE_FITS = 1,  // a kind above noop, header and arguments in the body; at most 33 arguments for math and commands
  NODE_DECIDES = 2,  // decides after each argument whether to evaluate the next
  // A math node of two arguments and an operation that fails only on a zero
  // divisor or a variable out of range (math_quiet), each argument a number, a
  // variable in range or a pure node: it can be evaluated in one go.
  NODE_QUIET = 4,
  NODE_PURE = 8,  // quiet, and changes no variable: evaluating it again is harmless
  // A return of one value that is a leaf or a quiet node, or a script call
  // whose arguments are all leaves: entered, evaluated and left in one go; a
  // set of a variable named by a number to such a call: entered, with the
  // call's arguments evaluated, in one go.
  NODE_FUSED = 128,
  // A block (do, then, else) whose statements are each a leaf, a quiet node or
  // a fused return: its statements are evaluated one after another in one go.
  NODE_STRAIGHT = 256,
};
// Bits 4-6 of a quiet node's flags: the levels of nodes evaluated in one go;
// of a straight block's, the most levels one of its statements needs below it.
constexpr int QUIET_LEVEL_SHIFT = 4;
constexpr int QUIET_LEVELS = 7;

inline int flag_levels(uint16_t f) { return (f >> QUIET_LEVEL_SHIFT) & QUIET_LEVELS; }

bool quiet_operation(int id) {
  return (id >= MATH_MODULO && id <= MATH_DECREMENT) || id == MATH_LOGICAL_XOR;
}

bool leaf_in_range(const CachedScript& s, int offset) {
  if (offset < 0 || offset > s.size - 3) return false;
  int kind = s.code[offset], id = s.code[offset + 1];
  return kind == NODE_NUMBER || (kind == NODE_GLOBAL && id >= 0 && id < SCRIPT_GLOBALS) ||
         (kind == NODE_LOCAL && id >= 0 && id < s.variables);
}

// The value of a leaf that leaf_in_range accepted.
[[gnu::always_inline]] inline int leaf_value(const int* c, const int* locals) {
  return c[0] == NODE_NUMBER ? c[1] : c[0] == NODE_GLOBAL ? script_globals[c[1]] : locals[c[1]];
}

// The value of a quiet node, with command_args and the change of a variable
// as if it had been entered, evaluated and left; false, with nothing changed
// but command_args, when an operation of it would fail. quiet_leaves for one
// of a single level, quiet_value for any.
[[gnu::always_inline]] inline bool quiet_leaves(const int* code, const int* c, int* locals, int variables, int& value) {
  int a = leaf_value(code + c[3], locals), b = leaf_value(code + c[4], locals);
  int r = 0;  // what an increment or decrement leaves
  if (!math_quiet(c[1], a, b, r, locals, variables)) return false;
  command_args[0] = a;
  command_args[1] = b;
  value = r;
  return true;
}

// Each argument a leaf, or a quiet node evaluated by `inner`.
template <bool (*inner)(const int*, const int*, int*, int, int&)>
[[gnu::always_inline]] inline bool quiet_over(const int* code, const int* c, int* locals, int variables, int& value) {
  int operand[2];
  int r = 0;  // an increment or decrement leaves the value of its last node argument, else 0
  // The two arguments written out, so that each has branches of its own.
  auto argument = [&](int k) __attribute__((always_inline)) {
    const int* o = code + c[3 + k];
    if (o[0] != NODE_MATH) {
      operand[k] = leaf_value(o, locals);
      return true;
    }
    if (!inner(code, o, locals, variables, r)) return false;
    operand[k] = r;
    return true;
  };
  if (!argument(0) || !argument(1)) return false;
  if (!math_quiet(c[1], operand[0], operand[1], r, locals, variables)) return false;
  command_args[0] = operand[0];
  command_args[1] = operand[1];
  value = r;
  return true;
}

bool quiet_value(const int* code, const int* c, int* locals, int variables, int& value) {
  return quiet_over<quiet_value>(code, c, locals, variables, value);
}

// Up to three levels inline, more (rare) through the recursion.
[[gnu::always_inline]] inline bool quiet_levels(int levels, const int* code, const int* c, int* locals, int variables, int& value) {
  if (levels == 1) return quiet_leaves(code, c, locals, variables, value);
  if (levels == 2) return quiet_over<quiet_leaves>(code, c, locals, variables, value);
  if (levels == 3) [[likely]]
    return quiet_over<quiet_over<quiet_leaves>>(code, c, locals, variables, value);
  return quiet_value(code, c, locals, variables, value);
}

// The value a return of one leaf or quiet node (c) keeps as the script's, and
// the value it leaves its parent: 0 after a leaf, as entering the return
// cleared the result, else the quiet node's. False, with nothing changed but
// command_args, when the quiet node fails or has more levels than the path has
// room for below the return (levels_left).
[[gnu::always_inline]] inline bool simple_return(const int* code, const uint16_t* flags, const int* c, int* locals, int variables,
                          int64_t levels_left, int& returned, int& left) {
  const int* a = code + c[3];
  if (a[0] != NODE_MATH) {
    returned = leaf_value(a, locals);
    left = 0;
    return true;
  }
  int levels = flag_levels(flags[c[3]]);
  if (levels > levels_left) return false;
  if (!quiet_levels(levels, code, a, locals, variables, returned)) return false;
  left = returned;
  return true;
}

// The statements of a straight block (c) one after another, each value pushed
// at sp as the block's arguments are, result and the script's return value as
// the steps would leave them; how many were done (all, unless one of them
// fails and is left to the steps). The caller has checked the room on the
// stack and the levels below the block.
[[gnu::always_inline]] inline int straight_statements(const int* code, const uint16_t* flags, const int* c, int* locals,
                                                      int variables, int*& sp, int& result, int& return_value) {
  int argc = c[2];
  for (int k = 0; k < argc; ++k) {
    int at = c[3 + k];
    const int* statement = code + at;
    int v;
    if (statement[0] == NODE_MATH) {
      if (!quiet_levels(flag_levels(flags[at]), code, statement, locals, variables, v)) return k;
      result = v;
    } else if (statement[0] == NODE_FLOW) {
      int returned;
      if (!simple_return(code, flags, statement, locals, variables, QUIET_LEVELS, returned, v)) return k;
      return_value = returned;
      result = v;
    } else {
      v = leaf_value(statement, locals);
    }
    *sp++ = v;
  }
  return argc;
}

// A for loop's test: the counter has passed the end in the step's direction.
inline bool for_ends(int counter, int last, int step) {
  return (step > 0 && counter > last) || (step < 0 && counter < last);
}

// RUN_CHECKPOINT: the tick's bounds are due before the next step (not counted).
enum InstanceRunEnd { RUN_CHECKED, RUN_CHECKPOINT, RUN_CALLED, RUN_ENDED };

// The visits the fast steps perform: not while the debugger asks to see every
// statement or loop test, and not for a script without its code or node flags.
bool fast_steps_allowed(const ScriptInstance& in) {
  return in.code && in.script &&
         (in.state == SCRIPT_READ || in.state == SCRIPT_DOARG || in.state == SCRIPT_RETURN || in.state == SCRIPT_NEXT) &&
         !(script_debug_mode & (8 | 64)) && in.script->node_flags.size() == static_cast<size_t>(in.script->size) &&
         !script_stack.block.empty() && !stack_fault;
}

}  // namespace

void script_decode_nodes(CachedScript& s) {
  s.node_flags.assign(static_cast<size_t>(s.size), 0);
  for (int at = 0; at <= s.size - 3; ++at) {
    int kind = s.code[at], id = s.code[at + 1], argc = s.code[at + 2];
    bool fits = argc >= 0 && argc <= s.size - 3 - at && !((kind == NODE_MATH || kind == NODE_COMMAND) && argc > SCRIPT_MAX_ARGS);
    if (!fits || kind <= NODE_NOOP) continue;
    uint16_t f = NODE_FITS;
    if ((kind == NODE_FLOW && (id == FLOW_IF || id > FLOW_ELSE)) || (kind == NODE_MATH && id >= MATH_LOGICAL_AND))
      f |= NODE_DECIDES;
    s.node_flags[static_cast<size_t>(at)] = f;
  }
  // Quiet nodes, one level more each round: over leaves first, then over the
  // pure nodes found before (only those may run again when the node above
  // them turns out to fail).
  auto levels_below = [&](int o) {
    if (leaf_in_range(s, o)) return 0;
    if (o < 0 || o >= s.size || !(s.node_flags[static_cast<size_t>(o)] & NODE_PURE)) return -1;
    return flag_levels(s.node_flags[static_cast<size_t>(o)]);
  };
  for (int level = 1; level <= QUIET_LEVELS; ++level) {
    bool found = false;
    for (int at = 0; at <= s.size - 3; ++at) {
      uint16_t& f = s.node_flags[static_cast<size_t>(at)];
      int id = s.code[at + 1];
      if (!(f & NODE_FITS) || (f & NODE_QUIET) || s.code[at] != NODE_MATH || s.code[at + 2] != 2 || !quiet_operation(id))
        continue;
      int a = levels_below(s.code[at + 3]), b = levels_below(s.code[at + 4]);
      if (a < 0 || b < 0 || std::max(a, b) != level - 1) continue;
      f |= NODE_QUIET | level << QUIET_LEVEL_SHIFT;
      if (id < MATH_SET_VARIABLE || id > MATH_DECREMENT) f |= NODE_PURE;
      found = true;
    }
    if (!found) break;
  }
  for (int at = 0; at <= s.size - 3; ++at) {
    uint16_t& f = s.node_flags[static_cast<size_t>(at)];
    int kind = s.code[at], argc = s.code[at + 2];
    if (!(f & NODE_FITS)) continue;
    bool fused = false;
    if (kind == NODE_FLOW && s.code[at + 1] == FLOW_RETURN && argc == 1) {
      int a = s.code[at + 3];
      fused = leaf_in_range(s, a) || (a >= 0 && a <= s.size - 3 && (s.node_flags[static_cast<size_t>(a)] & NODE_QUIET));
    } else if (kind == NODE_CALL) {
      fused = true;
      for (int k = 0; k < argc; ++k) fused = fused && leaf_in_range(s, s.code[at + 3 + k]);
    }
    if (fused) f |= NODE_FUSED;
  }
  // Sets to such calls, once the calls are known (a call lies anywhere in the body).
  for (int at = 0; at <= s.size - 3; ++at) {
    uint16_t& f = s.node_flags[static_cast<size_t>(at)];
    if (!(f & NODE_FITS) || s.code[at] != NODE_MATH || s.code[at + 1] != MATH_SET_VARIABLE || s.code[at + 2] != 2)
      continue;
    int var = s.code[at + 3], call = s.code[at + 4];
    if (var >= 0 && var <= s.size - 3 && s.code[var] == NODE_NUMBER && call >= 0 && call <= s.size - 3 &&
        s.code[call] == NODE_CALL && (s.node_flags[static_cast<size_t>(call)] & NODE_FUSED))
      f |= NODE_FUSED;
  }
  // The levels a statement of a straight block needs below the block, -1 for
  // one that is not evaluated in one go.
  auto statement_levels = [&](int o) {
    if (leaf_in_range(s, o)) return 0;
    if (o < 0 || o > s.size - 3) return -1;
    uint16_t f = s.node_flags[static_cast<size_t>(o)];
    if (s.code[o] == NODE_MATH && (f & NODE_QUIET)) return flag_levels(f);
    if (s.code[o] == NODE_FLOW && (f & NODE_FUSED)) {
      int a = s.code[o + 3];
      return 1 + (leaf_in_range(s, a) ? 0 : flag_levels(s.node_flags[static_cast<size_t>(a)]));
    }
    return -1;
  };
  for (int at = 0; at <= s.size - 3; ++at) {
    uint16_t& f = s.node_flags[static_cast<size_t>(at)];
    int id = s.code[at + 1];
    if (!(f & NODE_FITS) || s.code[at] != NODE_FLOW ||
        !(id == FLOW_DO || id == 1 || id == 2 || id == FLOW_THEN || id == FLOW_ELSE))
      continue;
    int most = 0;
    for (int k = 0; k < s.code[at + 2] && most >= 0; ++k) {
      int l = statement_levels(s.code[at + 3 + k]);
      most = l < 0 ? -1 : std::max(most, l);
    }
    if (most >= 0 && most <= QUIET_LEVELS) f |= NODE_STRAIGHT | most << QUIET_LEVEL_SHIFT;
  }
  s.deepest_parent = s.size / 3 - 2;
  s.argument_slots = std::min(s.arguments, s.variables);
}

namespace {

// The script a call node names, when it is in the cache and may be started
// there as start_script would: an instance slot and its locals free, its root a
// node the fast steps enter. Anything else is left to the checked call.
CachedScript* fast_callee(int id, int slot, int heap_base) {
  if (id == 0 || slot > SCRIPT_INSTANCES - 1) return nullptr;
  CachedScript* s = script_cache[id & (SCRIPT_CACHE_BUCKETS - 1)];
  while (s && s->id != id) s = s->next;
  if (!s || s->size < 3 || s->node_flags.size() != static_cast<size_t>(s->size) || !(s->node_flags[0] & NODE_FITS) ||
      heap_base + s->variables > SCRIPT_HEAP_INTS)
    return nullptr;
  return s;
}

}  // namespace

// The visits of the top instance, until one needs a checked step, a call or an
// end needs the checked start or popscript, or the tick's bounds stop it. A
// script call whose script is cached starts it here, and its end hands the value
// back to its caller here, as start_script and popscript would.
static int run_instance(ScriptInstance& first) {
  if (!fast_steps_allowed(first)) return RUN_CHECKED;
  ScriptInstance* in = &first;
  IntStack& stack = script_stack;
  int* const block = stack.block.data();
  int* const end = block + stack.capacity;
  int* sp = stack.top;
  int result = script_result;
  int steps = script_tick_steps;
  const int* node = nullptr;
  // The instance's own values, loaded again when another instance comes on top.
  const int* code;
  const uint16_t* flags;
  int size, variables;
  int* locals;
  int deepest_parent;  // the stepper refuses a path longer than the body could hold without a cycle
  int* floor;
  int off, ai, depth, state;
  auto load = [&](ScriptInstance& i) __attribute__((always_inline)) {
    in = &i;
    code = i.code;
    flags = i.script->node_flags.data();
    size = i.script->size;
    variables = i.script->variables;
    locals = script_heap + i.heap_base;
    deepest_parent = i.script->deepest_parent;
    floor = block + i.stack_base;
    off = i.node_offset;
    ai = i.argument_index;
    depth = i.depth;
    state = i.state;
  };
  load(first);  // every instance in the loop has a body of at least one node (size >= 3)
  if (off < 0 || off > size - 3 || !(flags[off] & NODE_FITS)) return RUN_CHECKED;
  int run_end = RUN_CHECKED;
  auto save = [&]() __attribute__((always_inline)) {
    in->node_offset = off;
    in->argument_index = ai;
    in->depth = depth;
    in->state = state;
    script_result = result;
    stack.top = sp;
    script_tick_steps = steps;
  };
  auto held = [&](int n) __attribute__((always_inline)) { return sp >= floor + n; };

  // A copy: the stores through value pointers below could reach the global.
  int next_check = script_next_check;
  for (;;) {
    // One step more; the tick's bounds are looked at outside this loop, so
    // that nothing in it calls out and its state stays in registers.
    if (++steps >= next_check) [[unlikely]] {
      run_end = RUN_CHECKPOINT;
      goto checked;
    }
    node = code + off;
    switch (state) {
      case SCRIPT_READ:
        // A script just started: its root becomes current, with its values
        // above those of the scripts below.
        if (code[0] != NODE_FLOW || end - sp <= code[2] + 5) goto checked;
        in->stack_base = static_cast<int>(sp - block);
        floor = sp;
        off = ai = result = 0;
        state = SCRIPT_NEXT;
        continue;

      case SCRIPT_DOARG:
        for (;;) {
          if (ai < 0 || ai >= node[2]) goto checked;
          int child = node[3 + ai];
          if (static_cast<unsigned>(child) > static_cast<unsigned>(size - 3)) goto checked;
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
            uint16_t f = flags[child];
            if (!(f & NODE_FITS) || depth > deepest_parent) goto checked;
            if ((f & NODE_STRAIGHT) && depth + flag_levels(f) <= deepest_parent && end - sp > c[2] + 7) {
              // A straight block: entered, its statements done, and left.
              int* base = sp;
              *sp++ = off;
              *sp++ = ai;
              int r = 0;
              int done = straight_statements(code, flags, c, locals, variables, sp, r, in->return_value);
              steps += done;  // a long block brings the look at the tick's bounds nearer
              if (done == c[2]) {
                sp = base;
                result = v = 0;
                goto pushed;
              }
              // The one that failed is left to the steps, in the block as they enter it.
              ++depth;
              off = child;
              ai = done;
              result = r;
              node = c;
              continue;
            }
            if ((f & NODE_FUSED) && end - sp > c[2] + 7) {
              if (c[0] == NODE_MATH) {
                // A set to a call: entered, its variable's number pushed, and
                // the call entered in turn, as the fused call below.
                const int* call = code + c[4];
                if (depth + 1 > deepest_parent || end - sp <= 3 + call[2] + 7) goto checked;
                *sp++ = off;
                *sp++ = ai;
                *sp++ = code[c[3] + 1];
                ++depth;
                off = child;
                ai = 1;
                node = c;
                child = c[4];
                c = call;
              }
              if (c[0] == NODE_CALL) {
                // Entered with its arguments evaluated, and started in this step.
                *sp++ = off;
                *sp++ = ai;
                ++depth;
                for (int k = 0; k < c[2]; ++k) *sp++ = leaf_value(code + c[3 + k], locals);
                off = child;
                ai = c[2];
                result = 0;
                node = c;
                state = SCRIPT_NEXT;
                goto next_visit;
              }
              // A return: entered, its value evaluated and kept, and left.
              int returned;
              if (simple_return(code, flags, c, locals, variables, deepest_parent - depth, returned, v)) {
                in->return_value = returned;
                result = v;
                goto pushed;
              }
            }
            // A quiet node: its value at once, as if entered, evaluated and
            // left (its levels too must lie within the path's bound).
            int levels = flag_levels(f);
            if ((f & NODE_QUIET) && depth + levels <= deepest_parent + 1 &&
                quiet_levels(levels, code, c, locals, variables, v)) {
              result = v;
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
        pushed:
          if (sp >= end) goto checked;
          *sp++ = v;
          ++ai;
          if (ai >= node[2] || (flags[off] & NODE_DECIDES)) break;
        }
        // The node decides in the same step; its way back to state doarg
        // passes the loop's top, which counts the next step.
        state = SCRIPT_NEXT;
        goto next_visit;

      case SCRIPT_RETURN: {
      return_visit:  // a node ended: back to its parent in the same step
        if (depth == 0) {
          depth = -1;
          state = SCRIPT_DONE;  // the script ends
          int below = current_script_index - 1;
          ScriptInstance* caller = below >= 0 ? &script_instances[below] : nullptr;
          // Back to a caller that waits for the value with its code at hand, as
          // popscript does; anything else is popscript's.
          if (!caller || caller->state != SCRIPT_NEXT || !caller->code || !caller->script ||
              caller->script->node_flags.size() != static_cast<size_t>(caller->script->size) ||
              caller->node_offset < 0 || caller->node_offset > caller->script->size - 3 ||
              !(caller->script->node_flags[caller->node_offset] & NODE_FITS)) {
            run_end = RUN_ENDED;
            goto leave;
          }
          in->depth = depth;
          in->state = state;
          --in->script->users;
          if (sp > floor) sp = floor;  // what a malformed script left does not reach its caller
          result = in->return_value;
          current_script_index = below;
          if (caller->script->last_use <= int64_t{script_use_counter} - 10)
            caller->script->last_use = ++script_use_counter;
          load(*caller);
          state = SCRIPT_RETURN;
          goto return_visit;  // in the same step, as a node's end returns to its parent
        }
        if (depth < 0 || !held(2)) goto checked;
        int parent_ai = sp[-1], parent = sp[-2];
        if (static_cast<unsigned>(parent) > static_cast<unsigned>(size - 3) || !(flags[parent] & NODE_FITS) ||
            static_cast<unsigned>(parent_ai) >= static_cast<unsigned>(code[parent + 2]))
          goto checked;
        sp -= 2;
        --depth;
        off = parent;
        *sp++ = result;
        ai = parent_ai + 1;
        if (ai < code[off + 2] && !(flags[off] & NODE_DECIDES)) {
          state = SCRIPT_DOARG;
          break;
        }
        state = SCRIPT_NEXT;
        node = code + off;
        goto next_visit;  // the parent decides in the same step
      }

      case SCRIPT_NEXT: {
      next_visit:  // every way round a loop passes the top through state doarg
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
              if (for_ends(*counter, sp[-2], sp[-1])) {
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
          if (to == SCRIPT_RETURN) goto return_visit;
          break;
        }
        if (kind == NODE_MATH) {
          if (!held(argc)) goto checked;
          int a = argc > 0 ? sp[-argc] : command_args[0];
          int b = argc > 1 ? sp[1 - argc] : command_args[1];
          int r = result;
          if (!math_quiet(id, a, b, r, locals, variables)) goto checked;
          if (argc == 2) {
            command_args[0] = a;
            command_args[1] = b;
            sp -= 2;
          } else {
            for (int i = argc - 1; i >= 0; --i) command_args[i] = *--sp;
          }
          result = r;
          state = SCRIPT_RETURN;
          goto return_visit;
        }
        if (kind == NODE_CALL) {
          int slot = current_script_index + 1;
          ScriptInstance& next = script_instances[slot];
          CachedScript* callee = held(argc) ? fast_callee(id, slot, next.heap_base) : nullptr;
          if (!callee) {
            save();
            point_current_node(*in);  // the caller keeps the call's kind, id and count
            count_command_work();
            call_script(*in, id, argc);
            return RUN_CALLED;
          }
          in->node_offset = off;
          in->argument_index = ai;
          in->depth = depth;
          in->state = state;
          script_tick_steps = steps;
          count_command_work();
          next_check = script_next_check;
          in->saved_kind = kind;
          in->saved_id = id;
          in->saved_argc = argc;
          ++callee->times_started;
          callee->last_use = ++script_use_counter;
          ++callee->users;
          next.script = callee;
          next.code = callee->code.data();
          next.node_offset = next.argument_index = next.depth = next.return_value = 0;
          next.id = id;
          int* next_locals = script_heap + next.heap_base;
          script_instances[slot + 1].heap_base = next.heap_base + callee->variables;
          sp -= argc;
          int given = std::min(argc, callee->argument_slots);
          for (int i = 0; i < given; ++i) next_locals[i] = sp[i];
          for (int i = given; i < callee->variables; ++i) next_locals[i] = 0;
          next.state = SCRIPT_READ;
          next.stack_base = static_cast<int>(sp - block);
          // A straight root runs in the call's step, and the script ends there
          // with its value handed back to the call as popscript hands it.
          const int* root = next.code;
          uint16_t root_flags = callee->node_flags[0];
          int* base = sp;
          int done = -1, root_result = 0;
          if ((root_flags & NODE_STRAIGHT) && flag_levels(root_flags) <= callee->deepest_parent + 1 &&
              end - sp > root[2] + 5) {
            done = straight_statements(root, callee->node_flags.data(), root, next_locals, callee->variables, sp,
                                       root_result, next.return_value);
            steps += done;
            if (done == root[2]) {
              sp = base;
              next.depth = -1;
              next.state = SCRIPT_DONE;
              --callee->users;
              result = next.return_value;
              if (in->script->last_use <= int64_t{script_use_counter} - 10) in->script->last_use = ++script_use_counter;
              state = SCRIPT_RETURN;
              // The value goes back to the call's parent; a set to the call
              // stores it here as its own visit would, and ends in turn.
              if (held(3) && sp[-1] == 1 && static_cast<unsigned>(sp[-2]) < static_cast<unsigned>(size) &&
                  (flags[sp[-2]] & NODE_FUSED) && code[sp[-2]] == NODE_MATH) {
                int* var = script_variable_slot(sp[-3], locals, variables);
                if (var) {
                  *var = result;
                  command_args[0] = sp[-3];
                  command_args[1] = result;
                  off = sp[-2];
                  sp -= 3;
                  --depth;
                }
              }
              goto return_visit;
            }
          }
          current_script_index = slot;
          in = &next;
          code = next.code;
          flags = callee->node_flags.data();
          size = callee->size;
          variables = callee->variables;
          locals = next_locals;
          deepest_parent = callee->deepest_parent;
          off = ai = depth = 0;
          state = SCRIPT_READ;
          if (done >= 0) {
            // The statement that failed is left to the steps, in the root as they enter it.
            floor = base;
            ai = done;
            result = root_result;
            state = SCRIPT_DOARG;
            continue;
          }
          // Its root at once, in the call's step, its first argument next as
          // for any node entered (else the read visit's bail-out).
          if (code[0] != NODE_FLOW || end - sp <= code[2] + 5) continue;
          floor = sp;
          result = 0;
          state = code[2] > 0 ? SCRIPT_DOARG : SCRIPT_NEXT;
          continue;
        }
        if (kind != NODE_FLOW) goto checked;
        switch (id) {
          case FLOW_WHILE:
            if (ai != 2 || !held(2)) goto checked;
            sp -= 2;
            ai = 0;  // test again
            goto next_visit;
          case FLOW_FOR: {
            if (ai != 5 || !held(5)) goto checked;
            int* counter = script_variable_slot(sp[-5], locals, variables);
            if (!counter) goto checked;
            --sp;  // the body's value
            *counter = static_cast<int>(static_cast<unsigned>(*counter) + static_cast<unsigned>(sp[-1]));
            // Tested again at once, as the visit at argument 4 tests it.
            ai = 4;
            if (for_ends(*counter, sp[-2], sp[-1])) {
              sp -= 4;
              result = 0;
              state = SCRIPT_RETURN;
              goto return_visit;
            }
            state = SCRIPT_DOARG;
            break;
          }
          case FLOW_RETURN:
            if (ai > 0) {
              if (!held(ai)) goto checked;
              sp -= ai - 1;
              in->return_value = *--sp;
            } else {
              in->return_value = 0;
            }
            state = SCRIPT_RETURN;
            goto return_visit;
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
            goto return_visit;
        }
        break;
      }

      default: goto checked;
    }
  }

checked:
  --steps;  // the checked step, or the one after the checkpoint, counts this visit
leave:
  save();
  point_current_node(*in);
  return run_end;
}

int run_fast_steps(ScriptInstance& first) {
  ScriptInstance* in = &first;
  for (bool switched = false;;) {
    int end = run_instance(*in);
    if (end == RUN_CHECKPOINT) {
      // The step is counted for the look, and again when it is taken.
      ScriptInstance& top = script_instances[current_script_index];
      ++script_tick_steps;
      if (!tick_checkpoint(top)) {
        top.state = SCRIPT_ERROR;
        return FAST_STOPPED;
      }
      --script_tick_steps;
      if (&top != in) switched = true;
      in = &top;
      continue;
    }
    // After a checked call or end the stepper looks at the top afresh (its code
    // may have been reloaded), and at another top than its own.
    if (end == RUN_CHECKED)
      return !switched && current_script_index >= 0 && &script_instances[current_script_index] == &first
                 ? FAST_CHECKED
                 : FAST_TOP_CHANGED;
    switched = true;
    // A script was called or has ended: on with whichever script is now on top.
    if (end == RUN_ENDED && !finish_script()) return FAST_TOP_CHANGED;
    if (stack_fault || current_script_index < 0) return FAST_TOP_CHANGED;
    in = &script_instances[current_script_index];
  }
}
