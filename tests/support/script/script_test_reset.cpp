/*
 * Puts the script layer back together with the layers under it, through the world reset functions.
 * Globals and hooks are reset separately, so a test that changes both needs both calls.
 */
#include "tests/support/script/script_test_reset.h"

#include "script/script_commands.h"
#include "script/script_errors.h"
#include "script/script_hooks.h"
#include "script/script_layer_reset.h"
#include "script/script_services.h"
#include "tests/support/world/world_test_reset.h"

void script_layers_reset() {
  script_layer_reset();
  error_suppression_level = 0;  // as a program started without "errlvl"
  world_layers_reset();
}

void script_hooks_reset() {
  world_hooks_reset();
  // This set returns to its defaults, while the three hooks below are cleared to null.
  set_script_hooks(default_script_hooks());
  set_command_performer(nullptr);
  set_scripterr_exit_hook(nullptr);
  set_scripterr_dialog_hook(nullptr);
}
