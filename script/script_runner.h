// The per-tick script runner: once per tick it lets the top script run (or
// tests its wait), then performs the actions that commands deferred because
// they leave or change the map.
#pragma once

struct ScriptInstance;

extern int interpreter_active;  // -1 while stnext runs, else 0
// -1: look at the top script again in this tick; -2: stop for this tick; 0 between calls.
extern int script_recheck;
// Actions commands deferred to the end of the tick's scripts, 0 when none.
extern int deferred_textbox, deferred_door, deferred_battle, deferred_teleport, deferred_usenpc;
extern int deferred_loadgame;  // 0 none, else 1 + the slot to load
// Start-up, leaving a package, tests: no action deferred, no load pending.
void deferred_actions_reset();

// Once per tick from the main loop: runs the top script, then the deferred actions.
void interpret_scripts();
// Whether the wait of an instance in state wait has ended (tested once per tick).
bool script_wait_ended(ScriptInstance& instance);
// Performs and clears the deferred actions, in their fixed order.
void run_deferred_actions();
// No script being stepped, nothing to look at again.
void script_runner_reset();
