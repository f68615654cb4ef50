// Stand-in until the script interpreter is built: no script ever runs, and a
// script error is only logged.
#include "script/script_services.h"

#include "data/debug_log.h"

int script_globals[4096];
int script_heap[2049];
// The debugger's memory bar reads the entry after the current one, so the array must be one longer
// than the deepest running instance needs.
ScriptInstance script_instances[129];
CachedScript* script_cache[256];
int command_args[33];

// -1 means that no script is running; the debugger panes test for a negative index before they
// touch an instance.
int current_script_index = -1;
const int* current_script_node = nullptr;
int interpreter_active = 0;
int error_suppression_level = 0;
int scripts_loaded_count = 0;
int script_words_cached = 0;
int deferred_textbox = 0, deferred_door = 0, deferred_battle = 0, deferred_teleport = 0, deferred_usenpc = 0;
int deferred_loadgame = 0;
int mouse_enabled = 0;

void interpret_scripts() {}
int start_script(int, int, bool, const std::string&, int) { return 2; }
void set_script_arg(int, int) {}
// Only the index is put back; instances, heap and cache keep their contents.
void killscripts_and_cache() { current_script_index = -1; }
void Scripterr(const std::string& message, int level) {
  debug("Scripterr(" + std::to_string(level) + "): " + message);
}
std::string command_name(int id) { return "cmd" + std::to_string(id); }
int rank_to_hero(int) { return -1; }
