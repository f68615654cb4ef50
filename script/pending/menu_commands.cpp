// Stand-in until this command family is built: it owns no id.
#include "script/command_families.h"

bool menu_commands(int) { return false; }
