// The guard of the package tests: the browser's last folder, the upgrade's
// log band, the globals of the layers below, then the hooks they call.
#include "package/browser.h"
#include "package/upgrade_log.h"
#include "tests/support/commands/commands_test_reset.h"
#include "tests/support/menus/menus_test_reset.h"
#include "tests/support/test_support.h"

void test_layers_reset() {
  browser_reset();
  upgrade_log_reset();
  commands_layers_reset();
  menus_hooks_reset();
}
