// Stand-in until the command dispatchers are built: every command is reported
// as unsupported and gives 0.
#include "script/script_commands.h"

#include "script/script_services.h"
#include "script/script_stepper.h"

void game_commands(int id) {
  Scripterr("unsupported command " + command_name(id), 1);
  script_result = 0;
}

std::string command_name(int id) { return "cmd" + std::to_string(id); }
