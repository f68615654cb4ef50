/*
 * Keeps one global table of callbacks, filled with empty lambdas so no entry is null; installing
 * copies the whole table, so the caller's struct need not outlive the call.
 */
#include "script/script_hooks.h"

ScriptHooks default_script_hooks() {
  ScriptHooks h;
  h.show_textbox = [](int) {};
  h.use_door = [](int) {};
  h.fight = [](int) {};
  h.teleport = [] {};
  h.use_npc = [](int) {};
  h.dismount_vehicle = [](int) {};
  h.save_map_state = [](int, int, const char*) {};
  h.load_map_state = [](int, int, const char*, bool) {};
  h.delete_map_state = [](int, int) {};
  return h;
}

ScriptHooks script_hooks = default_script_hooks();

void set_script_hooks(const ScriptHooks& hooks) { script_hooks = hooks; }
