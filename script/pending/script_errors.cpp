// Stand-in until the script error reporter is built: a script error is only logged.
#include "data/debug_log.h"
#include "script/script_services.h"

int error_suppression_level = 0;

void Scripterr(const std::string& message, int level) {
  debug("Scripterr(" + std::to_string(level) + "): " + message);
}
