// What the rest of the program calls in the script interpreter and reads of
// its state. The interpreter itself arrives with its own module.
#pragma once

#include <string>

struct CachedScript;

// One running script: 13 fields, in this order.
struct ScriptInstance {
  CachedScript* script = nullptr;
  int* code = nullptr;
  int heap_base = 0;
  int state = 0;  // 1 wait, 2 read, 3 return, 4 next, 5 doarg, 6 done, 7 error; negated while suspended
  int node_offset = 0;
  int return_value = 0;
  int argument_index = 0;
  int depth = 0;
  int id = 0;
  int wait_argument = 0;
  int saved_kind = 0;
  int saved_id = 0;  // the wait kind while waiting
  int saved_argc = 0;
};

// A script text string that may be shown on the map.
struct PlotString {
  std::string text;
  int x = 0, y = 0;
  int colour = 0;
  int background = 0;
  int flags = 0;  // bit 0 shown, bit 1 plain text on the background colour
};

extern int script_globals[4096];
extern int script_heap[2049];
extern ScriptInstance script_instances[129];
extern CachedScript* script_cache[256];
extern int command_args[33];
extern PlotString plotstrings[32];

extern int current_script_index;        // the newest (running) instance, -1 none
extern const int* current_script_node;  // word 0 node kind (6 a command), word 1 the command id
extern int interpreter_active;          // -1 while scripts are being stepped
extern int error_suppression_level;     // script errors at or below it are only logged
extern int script_debug_mode;
extern int scripts_loaded_count;        // the cache's two counts, reset when a package opens
extern int script_words_cached;
extern int deferred_textbox, deferred_door, deferred_battle, deferred_teleport, deferred_usenpc;
extern int deferred_loadgame;  // 0 none, else 1 + the slot to load
extern int mouse_enabled;

// Runs one tick of the script engine, then the actions deferred in it.
void interpret_scripts();
// Starts a script or trigger; 1 started, 0 not started, 2 nothing to start.
int start_script(int id, int slot, bool newcall, const std::string& trigger, int translate);
// Sets argument n of the newest instance when it has that many arguments.
void set_script_arg(int n, int value);
// Ends every running script and frees the script cache.
void killscripts_and_cache();
// The debugger's hook between ticks; the result is ignored.
int debugger_step_hook(int& debug_mode, int point_kind);
// Draws the debugger's overlay and handles its keys.
void scriptdebugger(int& debug_mode, int arg);
// Logs a script error ("Scripterr(" level and message) and shows it above the suppression level.
void Scripterr(const std::string& message, int level);
// The display name of a script command.
std::string command_name(int id);
// Draws every shown plot string on the draw page.
void draw_plotstrings();
// The hero id in the rank-th occupied active slot, -1 none.
int rank_to_hero(int rank);
