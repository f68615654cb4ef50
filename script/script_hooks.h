// The actions of the game that the interpreter's deferred commands carry out
// after the tick's scripts: they leave or change the map, and live above the
// interpreter. Start-up installs them (game/script_world.cpp); until then each
// does nothing.
#pragma once

struct ScriptHooks {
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
  // Game actions scripts start at once: getting off the ridden vehicle facing dir,
  // and remembering, restoring and forgetting map n's parts (map-part bits) under
  // a prefix ("map" or "state").
  void (*dismount_vehicle)(int dir);
  void (*save_map_state)(int n, int bits, const char* prefix);
  void (*load_map_state)(int n, int bits, const char* prefix, bool no_fallback);
  void (*delete_map_state)(int n, int bits);
};

extern ScriptHooks script_hooks;

// The neutral answers, as before start-up installs the real ones.
ScriptHooks default_script_hooks();
// Start-up (and tests): the hooks to use from now on.
void set_script_hooks(const ScriptHooks& hooks);
