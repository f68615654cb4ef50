// The statement chain of a running script as text, read from a copy of its
// instance and of its frames on script_stack, and the names of its variables.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "data/names.h"
#include "script/script_commands.h"
#include "script/script_debugger.h"
#include "script/script_services.h"
#include "script/script_stack_ops.h"

namespace {

std::string flow_name(int id) {
  switch (id) {
    case FLOW_DO: return "do";
    case FLOW_RETURN: return "return";
    case FLOW_IF: return "if";
    case FLOW_THEN: return "then";
    case FLOW_ELSE: return "else";
    case FLOW_FOR: return "for";
    case FLOW_WHILE: return "while";
    case FLOW_BREAK: return "break";
    case FLOW_CONTINUE: return "continue";
    case FLOW_EXIT: return "exit";
    case FLOW_EXITRETURN: return "exitreturn";
    case FLOW_SWITCH: return "switch";
    default: return "flow" + std::to_string(id);
  }
}

std::string math_name(int id) {
  static const char* const names[] = {"random", "exponent", "mod",    "divide", "multiply", "subtract",
                                      "add",    "xor",      "or",     "and",    "equal",    "!equal",
                                      "<<",     ">>",       "<=",     ">=",     "setvar",   "inc",
                                      "dec",    "not",      "&&",     "||",     "^^"};
  if (id >= 0 && id < static_cast<int>(std::size(names))) return names[id];
  return "math" + std::to_string(id);
}

// Whose first argument names a variable rather than giving a value.
bool first_is_variable(const int* node) {
  return (node[0] == NODE_MATH && (node[1] == MATH_SET_VARIABLE || node[1] == MATH_INCREMENT || node[1] == MATH_DECREMENT)) ||
         (node[0] == NODE_FLOW && node[1] == FLOW_FOR);
}

bool is_switch(const int* node) { return node[0] == NODE_FLOW && node[1] == FLOW_SWITCH; }

// The values on the stack that belong to a node: its arguments evaluated so far
// (a switch keeps its tested value and the match flag). The node an instance
// stands on holds none once it has taken them (a command performed, a script
// called, a node returning).
int values_held(const ScriptInstance& in, const int* node, bool current, bool on_top) {
  int ai = in.argument_index;
  if (!current) return is_switch(node) ? (ai == 0 ? 0 : 2) : ai;
  int state = std::abs(in.state);
  if (state == SCRIPT_RETURN || state == SCRIPT_WAIT || state == SCRIPT_DONE) return 0;
  if (!on_top && (node[0] == NODE_CALL || (node[0] == NODE_COMMAND && node[1] == COMMAND_RUNSCRIPTBYID))) return 0;
  if (is_switch(node)) {
    if (ai == 0) return 0;
    if (state == SCRIPT_DOARG) return 2;
    return ai == 1 ? 1 : 3;
  }
  return ai;
}

std::string node_text(const ScriptInstance& in, const int* node, const std::vector<int>& values) {
  const int argc = in.script ? in.script->arguments : ARGUMENTS_UNKNOWN;
  switch (node[0]) {
    case NODE_NUMBER: return std::to_string(node[1]);
    case NODE_GLOBAL: return "global" + std::to_string(node[1]);
    case NODE_LOCAL: return local_var_name(node[1], argc);
    default: break;
  }
  std::string name;
  if (node[0] == NODE_FLOW)
    name = node == in.code ? script_name(in.id) : flow_name(node[1]);
  else if (node[0] == NODE_MATH)
    name = math_name(node[1]);
  else if (node[0] == NODE_COMMAND)
    name = command_name(node[1]);
  else if (node[0] == NODE_CALL)
    name = script_name(node[1]);
  else
    name = "node" + std::to_string(node[0]);
  if (is_switch(node) && node != in.code) {
    if (values.empty()) return name;
    name += "(" + std::to_string(values[0]) + ")";
    int ai = in.argument_index;
    int arg = ai < node[2] ? node[3 + ai] : -1;
    bool block = arg >= 0 && arg <= in.script->size - 3 && in.code[arg] == NODE_FLOW;
    bool searching = values.size() < 2 || values[1] == 0;
    if (!block) return name + " case";
    return name + (searching && ai == node[2] - 1 ? " else" : " case()");
  }
  if (values.empty()) return name;
  std::string list;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) list += ",";
    list += i == 0 && first_is_variable(node) ? script_var_name(values[0], argc) : std::to_string(values[i]);
  }
  return name + "(" + list + ")";
}

}  // namespace

std::string local_var_name(int slot, int argc) {
  if (argc == ARGUMENTS_UNKNOWN) return "local" + std::to_string(slot);
  if (slot < argc) return "arg" + std::to_string(slot);
  return "var" + std::to_string(slot - argc);
}

std::string script_var_name(int id, int argc) {
  if (id >= 0) return "global" + std::to_string(id);
  return local_var_name(-id - 1, argc);
}

bool debugger_popframe(ScriptInstance& copy, std::vector<int>& stack) {
  if (stack.size() < 2) return false;
  copy.argument_index = stack.back();
  stack.pop_back();
  copy.node_offset = stack.back();
  stack.pop_back();
  --copy.depth;
  // A return point read from a stack that does not fit may point anywhere.
  if (!node_fits(copy, copy.node_offset)) return false;
  const int* node = copy.code + copy.node_offset;
  copy.saved_kind = node[0];
  copy.saved_id = node[1];
  copy.saved_argc = node[2];
  return true;
}

std::string scriptstatement_text(int index) {
  if (index < 0 || index > current_script_index) return "";
  ScriptInstance in = script_instances[index];
  if (!in.code || !in.script || in.state == SCRIPT_READ) return script_name(in.id);
  // The instance's own frames: up to the next instance's, or the top.
  int from = in.stack_base;
  int to = index == current_script_index ? intstackused(script_stack) : script_instances[index + 1].stack_base;
  std::vector<int> stack;
  // A script called but not yet stepped still counts its caller's arguments as its own.
  to = std::clamp(to, 0, intstackused(script_stack));
  if (from >= 0 && from <= to) stack.assign(script_stack.block.begin() + from, script_stack.block.begin() + to);
  std::string text;
  for (bool current = true;; current = false) {
    if (!node_fits(in, in.node_offset)) break;
    const int* node = in.code + in.node_offset;
    size_t held = static_cast<size_t>(std::max(0, values_held(in, node, current, index == current_script_index)));
    if (held > stack.size()) {
      Scripterr("script debugger failed to read script state: stack underflow " + std::to_string(held - stack.size()), 1);
      return text;
    }
    std::vector<int> values(stack.end() - static_cast<long>(held), stack.end());
    stack.resize(stack.size() - held);
    text = node_text(in, node, values) + (text.empty() ? "" : " " + text);
    if (in.depth <= 0) break;
    if (stack.size() < 2) {
      Scripterr("script debugger failed to read script state: stack underflow " + std::to_string(2 - stack.size()), 1);
      return text;
    }
    if (!debugger_popframe(in, stack)) break;
  }
  if (!stack.empty())
    Scripterr("script debugger failed to read script state: stack garbage " + std::to_string(stack.size()), 1);
  return text;
}
