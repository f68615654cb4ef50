/*
 * Runs scripts as a stack of slots. Starting one fills the slot above the top, takes its body from
 * the cache and reserves its locals directly after those of the slot below; popping one hands its
 * return value down or wakes a suspended script. The top index, the heap bases and script_stack
 * must stay in step, so scripts start and pop only at the top. Arguments are set after a
 * successful start, because starting zeroes the locals.
 */
#include "script/script_instances.h"

#include <algorithm>
#include <iterator>

#include "data/bitset.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/names.h"
#include "data/packed_strings.h"
#include "data/records.h"
#include "script/script_cache.h"
#include "script/script_services.h"

ScriptInstance script_instances[SCRIPT_INSTANCES + 1];
int script_heap[SCRIPT_HEAP_INTS + 1];
int current_script_index = -1;
IntStack script_stack;

static constexpr int LOOKUP_RECORD_WORDS = 20;

static void refuse_start(const std::string& trigger, int id, const std::string& why) {
  Scripterr("failed to load " + trigger + " script " + std::to_string(id) + " " + script_name(id) + why, 6);
}

int start_script(int id, int slot, bool newcall, const std::string& trigger, int translate) {
  if (translate != 0) id = decode_trigger(id, translate);
  if (id == 0) return 2;
  if (slot > SCRIPT_INSTANCES - 1) {
    refuse_start(trigger, id, ", interpreter overloaded");
    return 0;
  }
  // Any other slot would overwrite a running instance or leave a gap in the heap.
  if (slot != current_script_index + 1) {
    Scripterr("start_script: slot " + std::to_string(slot) + " is not above the top script", 7);
    return 0;
  }
  if (slot > 0 && newcall && script_instances[slot - 1].id == id &&
      !readbit(gen, GEN_OPTION_BITS, OPT_SCRIPT_RECALL))
    return 2;
  // Copied before load_script, which may evict the code these words are read from.
  if (current_script_index >= 0 && current_script_node) {
    ScriptInstance& top = script_instances[current_script_index];
    top.saved_kind = current_script_node[0];
    top.saved_id = current_script_node[1];
    top.saved_argc = current_script_node[2];
  }
  CachedScript* s = load_script(id);
  if (!s) {
    Scripterr("Failed to load " + trigger + " script " + std::to_string(id) + " " + script_name(id), 6);
    return 0;
  }
  ++s->times_started;
  s->last_use = ++script_use_counter;
  ScriptInstance& in = script_instances[slot];
  in.script = s;
  in.code = s->code.data();
  in.state = SCRIPT_READ;
  in.node_offset = 0;
  in.return_value = 0;
  in.argument_index = 0;
  in.depth = 0;
  in.id = id;
  in.stack_base = intstackused(script_stack);
  point_current_node(in);
  // The start of the slot below left heap_base here; slot 0 begins at 0. With base 2000, 48
  // variables end at 2048 and fit, 49 are refused. A refusal leaves the index and user count
  // unchanged, but the current node already points at the refused script, so call_script points it
  // back.
  int next_base = in.heap_base + s->variables;
  if (next_base > SCRIPT_HEAP_INTS) {
    refuse_start(trigger, id, ", script heap overflow");
    return 0;
  }
  script_instances[slot + 1].heap_base = next_base;
  std::fill(script_heap + in.heap_base, script_heap + next_base, 0);
  // Done after the last failing return, so a refused start leaves the script below running. State
  // 4 becomes -4, and popscript later restores 4 without touching script_result.
  if (slot > 0 && newcall) script_instances[slot - 1].state = -script_instances[slot - 1].state;
  // Balanced by the decrement in popscript or kill_all_scripts.
  ++s->users;
  ++current_script_index;
  return 1;
}

void set_script_arg(int n, int value) {
  if (current_script_index < 0) return;
  const ScriptInstance& in = script_instances[current_script_index];
  // Surplus arguments are dropped silently, and the check against variables keeps the write inside
  // this instance's own locals.
  if (!in.script || n < 0 || n >= in.script->arguments || n >= in.script->variables) return;
  script_heap[in.heap_base + n] = value;
}

int popscript() {
  if (current_script_index < 0) return 1;
  ScriptInstance& ended = script_instances[current_script_index];
  if (ended.script) --ended.script->users;
  // What a malformed script left on the stack does not reach the script below.
  if (script_stack.top && ended.stack_base >= 0 && ended.stack_base < intstackused(script_stack))
    script_stack.top = script_stack.block.data() + ended.stack_base;
  int returned = ended.return_value;
  --current_script_index;
  if (current_script_index < 0) return 1;
  ScriptInstance& top = script_instances[current_script_index];
  // The script below may have lost its code to eviction, so it is reloaded before its node is
  // pointed at.
  if (!ensurescriptloaded(top, true)) return 1;
  point_current_node(top);
  if (top.state < 0) {
    top.state = -top.state;
    return 2;
  }
  script_result = returned;
  top.state = SCRIPT_RETURN;
  return 0;
}

void kill_all_scripts() {
  for (int i = std::min(current_script_index, SCRIPT_INSTANCES - 1); i >= 0; --i)
    if (script_instances[i].script) --script_instances[i].script->users;
  current_script_index = -1;
  intstackfree(script_stack);
  intstackinit(script_stack);
}

void killscripts_and_cache() {
  if (current_script_index >= 0) kill_all_scripts();
  evict_scripts(0);
}

// With k 1, n 16386 asks for record 2 of lookup1.bin. A nonzero first word is the script id; the 0
// returned otherwise makes start_script answer 2.
int decode_trigger(int n, int k) {
  if (n < FIRST_TRIGGER_NUMBER) return n;
  int words[LOOKUP_RECORD_WORDS] = {};
  // The record's position is computed in 64 bits by the record reader.
  if (!loadrecord_file(words, script_lump("lookup" + std::to_string(k) + ".bin"), LOOKUP_RECORD_WORDS,
                       n - FIRST_TRIGGER_NUMBER, true))
    return n;
  if (words[0] != 0) return words[0];
  Scripterr("Script " + read_packed_string(words, 1, 36) + " is used but has not been imported", 6);
  return 0;
}

void script_instances_reset() {
  killscripts_and_cache();
  // killscripts_and_cache leaves the stack alone when no script is running, so it is freed here
  // too.
  intstackfree(script_stack);
  std::fill(std::begin(script_instances), std::end(script_instances), ScriptInstance{});
  std::fill(std::begin(script_heap), std::end(script_heap), 0);
}
