#include "script/script_variables.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <algorithm>
#include <iterator>
#include <string>

#include "data/util.h"
#include "script/script_cache.h"
#include "script/script_instances.h"
#include "script/script_services.h"
#include "script/script_stepper.h"

int script_globals[SCRIPT_GLOBALS];

namespace {

// The heap index of local slot -id - 1 of the top instance, -1 when the
// instance has no such slot.
int local_index(int id) {
  if (current_script_index < 0) return -1;
  const ScriptInstance& in = script_instances[current_script_index];
  int* slot = script_variable_slot(id, script_heap + in.heap_base, in.script ? in.script->variables : 0);
  return slot ? static_cast<int>(slot - script_heap) : -1;
}

std::string local_name(int id) { return "local " + std::to_string(-int64_t{id} - 1); }

int wrap(int64_t v) { return script_wrap(v); }

// a to the power b rounded half to even; NaN and values past 32 bits give INT_MIN.
int power(int a, int b) {
  double p = std::nearbyint(std::pow(static_cast<double>(a), static_cast<double>(b)));
  if (std::isnan(p) || p < INT_MIN || p > INT_MAX) return INT_MIN;
  return static_cast<int>(p);
}

// An integer from a to b (from b + 1 up to a when b < a, a only for r = 0).
int random_between(int a, int b) {
  double span = static_cast<double>(b) + 1 - a;
  return wrap(a + static_cast<int64_t>(std::floor(random_unit() * span)));
}

}  // namespace

int read_script_variable(int id) {
  if (id < 0) {
    int at = local_index(id);
    if (at < 0) {
      Scripterr("Cannot read " + local_name(id) + ". Out of range", 5);
      return 0;
    }
    return script_heap[at];
  }
  if (id >= SCRIPT_GLOBALS) {
    Scripterr("Cannot read global " + std::to_string(id) + ". Out of range", 5);
    return 0;
  }
  return script_globals[id];
}

void write_script_variable(int id, int value) {
  if (id < 0) {
    int at = local_index(id);
    if (at < 0)
      Scripterr("Cannot write " + local_name(id) + ". Out of range", 5);
    else
      script_heap[at] = value;
    return;
  }
  if (id >= SCRIPT_GLOBALS) {
    Scripterr("Cannot write global " + std::to_string(id) + ". Out of range", 5);
    return;
  }
  script_globals[id] = value;
}

void script_math() {
  int a = command_args[0], b = command_args[1];
  int id = current_script_node ? current_script_node[1] : -1;
  int* locals = nullptr;
  int variables = 0;
  if (current_script_index >= 0) {
    const ScriptInstance& in = script_instances[current_script_index];
    locals = script_heap + in.heap_base;
    variables = in.script ? in.script->variables : 0;
  }
  if (math_quiet(id, a, b, script_result, locals, variables)) return;
  switch (id) {
    case MATH_RANDOM: script_result = random_between(a, b); break;
    case MATH_POWER: script_result = power(a, b); break;
    case MATH_MODULO:
    case MATH_DIVIDE: Scripterr("division by zero", 5); break;
    // A variable out of range: reported by the reads and writes.
    case MATH_SET_VARIABLE:
      write_script_variable(a, b);
      script_result = b;
      break;
    case MATH_INCREMENT: write_script_variable(a, wrap(int64_t{read_script_variable(a)} + b)); break;
    case MATH_DECREMENT: write_script_variable(a, wrap(int64_t{read_script_variable(a)} - b)); break;
    default: Scripterr("unsupported math function id " + std::to_string(id), 6); break;
  }
}

void script_variables_reset() { std::fill(std::begin(script_globals), std::end(script_globals), 0); }
