/*
 * Returns the interpreter's modules to their starting state through their own resets.
 */
#include "script/script_layer_reset.h"

#include "script/plot_slices.h"
#include "script/script_cache.h"
#include "script/script_commands.h"
#include "script/script_errors.h"
#include "script/script_instances.h"
#include "script/script_runner.h"
#include "script/script_services.h"
#include "script/script_stepper.h"
#include "script/script_variables.h"

void script_layer_reset() {
  // Scripts end before the cache is reset, because ending them lowers the user counts kept in the
  // cached scripts.
  killscripts_and_cache();
  script_instances_reset();
  script_cache_reset();
  script_stepper_reset();
  script_variables_reset();
  script_runner_reset();
  deferred_actions_reset();
  script_debugger_reset();
  unsupported_commands_reset();
  command_names_reset();
  script_errors_reset();
  plotstrings_reset();
  init_plotslices();
}
