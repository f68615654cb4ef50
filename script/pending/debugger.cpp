// Stand-in until the script debugger is built: it never stops a script.
#include "script/script_services.h"

int script_debug_mode = 0;

void script_debugger_reset() { script_debug_mode = 0; }

int debugger_step_hook(int&, int) { return 0; }
void scriptdebugger(int&, int) {}
