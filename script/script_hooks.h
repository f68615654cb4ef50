// What the interpreter reaches beside and above it: the open menus, and the
// actions of the game that its deferred commands carry out after the tick's
// scripts. Start-up installs the answers (game/script_world.cpp); until then
// each hook gives the neutral answer (no menu, nothing done).
#pragma once

struct ScriptHooks {
  // The position of the top open menu (-1 none) / the item count of the menu at a position.
  int (*top_menu)();
  int (*menu_item_count)(int slot);
  // Deferred actions, after the tick's scripts.
  void (*show_textbox)(int box);
  // Uses door n; then the arrival tile's battle zone and the camera.
  void (*use_door)(int door);
  // Fights formation n, re-enters the map after it and re-arms the battle counter.
  void (*fight)(int formation);
  // Enters the current map afresh (a script's teleport).
  void (*teleport)();
  // Uses NPC instance n as a script does.
  void (*use_npc)(int instance);
};

extern ScriptHooks script_hooks;

// The neutral answers, as before start-up installs the real ones.
ScriptHooks default_script_hooks();
// Start-up (and tests): the hooks to use from now on.
void set_script_hooks(const ScriptHooks& hooks);
