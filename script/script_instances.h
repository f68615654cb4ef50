// Running scripts: the stack of script instances, starting scripts with their
// arguments, ending them, and translating trigger numbers into script ids.
#pragma once

#include <string>

#include "data/intstack.h"

struct CachedScript;

// Instance states; an instance holds the negated state while suspended.
enum ScriptState {
  SCRIPT_NONE = 0,  // an error when met
  SCRIPT_WAIT = 1,
  SCRIPT_READ = 2,  // just started
  SCRIPT_RETURN = 3,
  SCRIPT_NEXT = 4,
  SCRIPT_DOARG = 5,  // evaluating arguments
  SCRIPT_DONE = 6,
  SCRIPT_ERROR = 7,
};

// One running script: its 13 fields in this order, then where its values
// begin on script_stack (the stepper keeps its pops above that).
struct ScriptInstance {
  CachedScript* script = nullptr;  // none while eviction has taken it
  int* code = nullptr;             // the script's body; cleared with script
  int heap_base = 0;               // script_heap index of local slot 0
  int state = 0;                   // ScriptState, negated while suspended
  int node_offset = 0;             // body word of the node being executed
  int return_value = 0;
  int argument_index = 0;  // the next argument of the current node to evaluate
  int depth = 0;           // nodes above the root (root 0)
  int id = 0;              // the script id
  int wait_argument = 0;
  int saved_kind = 0;
  int saved_id = 0;  // the wait kind while waiting
  int saved_argc = 0;
  int stack_base = 0;  // script_stack ints below this instance's own
};

constexpr int SCRIPT_INSTANCES = 128;   // slots 0..127 run; entry 128 only holds a heap base
constexpr int SCRIPT_HEAP_INTS = 2048;  // locals of all instances: heap base + variables <= 2048
constexpr int FIRST_TRIGGER_NUMBER = 16384;

extern ScriptInstance script_instances[SCRIPT_INSTANCES + 1];
extern int script_heap[SCRIPT_HEAP_INTS + 1];
extern int current_script_index;  // the top (running) instance, -1 none
extern IntStack script_stack;     // evaluation stack shared by all instances

// Starts script id in slot (always current_script_index + 1); translate not 0:
// a trigger number above 16383 is first looked up in "lookup<translate>.bin"
// (every trigger passes 1). newcall suspends the instance below. 1 started,
// 0 failed (reported), 2 nothing to start (id 0, or a trigger's script already
// on top). The trigger text is for the messages.
int start_script(int id, int slot, bool newcall, const std::string& trigger, int translate);
// Argument n of the instance just started, when its script takes that many.
void set_script_arg(int n, int value);
// Removes the top instance: 0 its caller below receives the return value, 1 no
// script is left, 2 a suspended script below resumes.
int popscript();
// Ends every running script and empties script_stack.
void kill_all_scripts();
// At the start and end of a game: ends every script and frees the script cache.
void killscripts_and_cache();
// The script id of trigger number n through "lookup<k>.bin": n itself below 16384
// or when the table lacks the record, 0 (reported) when no script was imported for it.
int decode_trigger(int n, int k);
// The instances, heap and stack as at start-up, with no script running.
void script_instances_reset();
