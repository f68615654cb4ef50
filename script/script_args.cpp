/*
 * Tests script arguments against inclusive ranges and sends complaints to the script error
 * reporter or the debug log. The argument checks share one helper, which turns check_script_arg's
 * -1 or 0 into a bool and passes an empty context, so that the running command's name becomes the
 * prefix.
 */
#include "script/script_args.h"

#include "data/debug_log.h"
#include "data/general_data.h"
#include "gfx/screen_fades.h"
#include "script/script_services.h"

// The id of the script command being executed, -1 when no command node runs.
int running_command() {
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

// Adds the prefix to the caller's own string, so reporting the same string twice inside a command
// would name the command twice.
void report_script_error(std::string& message, int level) {
  if (interpreter_active == 0) {
    debug(message);
    return;
  }
  if (running_command() >= 0) message = command_name(running_command()) + ": " + message;
  Scripterr(message, level);
}

static bool valid(int value, int min, int max, const std::string& what) {
  return check_script_arg(value, min, max, what, "", true) != 0;
}

bool valid_item_slot(int slot) { return valid(slot, 0, last_inventory_slot(), "item slot"); }
bool valid_item_id(int id) { return valid(id, 0, gen[GEN_LAST_ITEM], "item ID"); }
bool valid_hero_party_slot(int slot, int minimum) { return valid(slot, minimum, 40, "hero party slot"); }
bool valid_plotstring_id(int id) { return valid(id, 0, 31, "string ID"); }
bool valid_formation_id(int id) { return valid(id, 0, gen[GEN_LAST_FORMATION], "formation ID"); }
bool valid_formation_slot(int formation, int slot) {
  // The formation is tested first, and a bad one ends the check, so one call gives at most one
  // report.
  return valid_formation_id(formation) && valid(slot, 0, 7, "formation slot");
}
