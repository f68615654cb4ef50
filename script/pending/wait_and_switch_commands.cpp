// Stand-in until this command family is built: it owns no id.
#include "script/command_families.h"

bool wait_and_switch_commands(int) { return false; }
