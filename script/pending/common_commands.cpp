// Stand-in until the common commands are built: each is reported as unsupported
// and gives 0.
#include "script/script_commands.h"

bool common_commands(int id) {
  if (!is_common_command_id(id)) return false;
  unsupported_command(id);
  return true;
}
