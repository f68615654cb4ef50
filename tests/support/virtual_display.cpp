#include "tests/support/virtual_display.h"

#include "platform/platform.h"

std::string virtual_display_problem() {
  const std::string display = plat_getenv("DISPLAY");
  const std::string own = plat_getenv("TEST_VIRTUAL_DISPLAY");
  const std::string how = "; run it through ctest (-R 'XvfbWindowTests|E2eDemoTests'), which starts one";
  if (own.empty()) return "not on a virtual X server of its own (TEST_VIRTUAL_DISPLAY unset)" + how;
  // Set by the wrapper inside xvfb-run: any other DISPLAY may be a person's screen.
  if (display != own) return "DISPLAY \"" + display + "\" is not the virtual server's \"" + own + "\"" + how;
  return "";
}

bool running_on_ci() {
  const std::string ci = plat_getenv("CI");
  return ci == "true" || ci == "1";
}
