// Stand-in until this command family is built: it owns no id.
#include "script/command_families.h"

bool tag_money_item_commands(int) { return false; }
