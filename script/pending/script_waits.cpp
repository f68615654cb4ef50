// Stand-in until the waits and deferred actions of the per-tick runner are
// built: no wait ends, and deferred actions stay unperformed.
#include "script/script_runner.h"

int deferred_textbox = 0, deferred_door = 0, deferred_battle = 0, deferred_teleport = 0, deferred_usenpc = 0;
int deferred_loadgame = 0;

bool script_wait_ended(ScriptInstance&) { return false; }
void run_deferred_actions() {}
