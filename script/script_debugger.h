// The script debugger: a memory overlay and an interactive view of the running
// scripts (their instances, the statement being executed, locals, globals and
// plot strings) with single-stepping. The main loop turns it on with the debug
// keys; the stepper calls its hook at statement boundaries while step bits are
// set; the error dialog can open it.
#pragma once

#include <string>
#include <vector>

struct ScriptInstance;

// Bits 0-1 the mode: 0 off, 1 memory bars only, 2 stopped in the debugger, 3 one
// tick per key. Bits 4, 8, 16, 32 and 64 are step requests: 8 makes the stepper
// call the hook at each statement boundary and after a script ends, 64 at each
// test of a for loop; the others keep the mode above 2 so the main loop keeps
// calling the hook.
extern int script_debug_mode;
constexpr int DEBUG_MODE_BITS = 3;
constexpr int DEBUG_NO_DEPTH = 999;
constexpr int ARGUMENTS_UNKNOWN = 999;      // CachedScript::arguments of a file that does not say
constexpr int COMMAND_RUNSCRIPTBYID = 176;  // a script call through a command

enum DebugStepKind {
  STEP_NONE = 0,
  STEP_STATEMENT = 1,
  STEP_OVER = 2,
  STEP_OUT = 3,
  STEP_UNTIL_ON_TOP = 4,     // until the target instance is on top
  STEP_UNTIL_ANOTHER = 8,    // until another instance than the remembered one is on top
};

// Where stepping stops and what the panes show.
struct DebuggerState {
  int step_kind = STEP_NONE;
  int target_instance = -1;  // -1 none
  int target_depth = DEBUG_NO_DEPTH;
  int remembered_instance = -1;
  int pane = 0;       // 0 statement, 1 locals, 2 globals, 3 plot strings
  int selected = -1;  // the instance the panes show
  int first_listed = 0;
  int scroll[4] = {};  // panes 1-3
};
extern DebuggerState debugger_state;

// Start-up, leaving a package, tests: the debugger off, no stepping, pane 0.
void script_debugger_reset();

// Hook reasons: 1 statement boundary, 2 a script was removed, 4 start of a tick, 5 a for test.
// Breaks into the interactive debugger when the step in progress has reached
// its stop (or none is in progress); the result is ignored.
int debugger_step_hook(int& debug_mode, int reason);
// arg -1: draws the overlay into the frame being built; otherwise runs the
// debugger on the shown page, a key at a time, until it is left.
void scriptdebugger(int& debug_mode, int arg);

// One text of the debugger's panes, in a uicolors index; edged: the outlined font.
struct DebuggerText {
  int x = 0, y = 0;
  int ui_colour = 0;
  std::string text;
  bool edged = false;
};
// What the panes show for the current mode and view (memory bars aside).
std::vector<DebuggerText> debugger_pane_texts(int debug_mode);
// The plot-string pane's listing: each string as its number, ": " and its text,
// wrapped every 37 characters with continuation lines indented by three spaces.
std::vector<std::string> debugger_plotstring_lines();
void draw_debugger_texts(const std::vector<DebuggerText>& texts, int page);
// The script cache's words and the locals' heap in use, as two bars at the top.
void draw_memory_bars(int page);

// The names the panes give variables: slot n of a script with argc arguments
// (999: the script does not say), and variable id (>= 0 global, else local -id - 1).
std::string local_var_name(int slot, int argc);
std::string script_var_name(int id, int argc);
// The statement chain of an instance, root first, with the values its nodes
// have evaluated so far. A stack that does not hold exactly the instance's own
// frames is a level-1 script error.
std::string scriptstatement_text(int instance);
// In a copy of an instance, steps out to the node enclosing its current one,
// whose offset and argument index are popped from a copy of its stack; false
// when the copy runs out or the node popped does not lie in the body.
bool debugger_popframe(ScriptInstance& copy, std::vector<int>& stack);
