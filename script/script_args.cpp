#include "script/script_args.h"

#include "data/debug_log.h"
#include "script/script_services.h"

// The id of the script command being executed, -1 when no command node runs.
static int running_command() {
  if (current_script_node && current_script_node[0] == 6) return current_script_node[1];
  return -1;
}

int check_script_arg(int value, int min, int max, const std::string& what, const std::string& context,
                     bool script_error) {
  if (value >= min && value <= max) return -1;
  std::string prefix = context;
  if (script_error && prefix.empty() && running_command() >= 0) prefix = command_name(running_command());
  std::string text = prefix + ": invalid " + what + " " + std::to_string(value);
  if (script_error)
    Scripterr(text, 4);
  else
    debug(text);
  return 0;
}

void report_script_error(std::string& message, int level) {
  if (interpreter_active == 0) {
    debug(message);
    return;
  }
  if (running_command() >= 0) message = command_name(running_command()) + ": " + message;
  Scripterr(message, level);
}
