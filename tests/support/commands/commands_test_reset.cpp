/*
 * Resets the commands layer before the menus layers under it, and separately connects the lower
 * layers' hooks to the command code. The reset installs no hook itself, so a test that needs them
 * calls commands_hooks_install as well.
 */
#include "tests/support/commands/commands_test_reset.h"

#include "game/world/party.h"
#include "menus/menu_services.h"
#include "script/commands/command_families.h"
#include "script/commands/commands_layer_reset.h"
#include "script/plot_slices.h"
#include "script/script_args.h"
#include "script/script_commands.h"
#include "slices/slice.h"
#include "tests/support/menus/menus_test_reset.h"

void commands_layers_reset() {
  commands_layer_reset();
  menus_layers_reset();
}

void commands_hooks_install() {
  set_command_performer(perform_command);
  set_name_hero_hook(name_hero);
  set_slice_error_hook(report_script_error);
  set_slice_table_release_hook(release_plot_slice);
}
