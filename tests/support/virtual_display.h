// The window and end-to-end tests open windows and send keys to them: they
// run only on the virtual X server that ctest starts for them (xvfb-run, with
// on_virtual_display.sh naming its display), never on a person's own screen.
#pragma once

#include <gtest/gtest.h>

#include <string>

// Empty when DISPLAY is the display the test runner started for this process;
// else why the test must not use it.
std::string virtual_display_problem();
// Whether the tests run on CI (CI=true), where a missing virtual server is a failure.
bool running_on_ci();

// At the start of a window test or its SetUp: skips the test when it has no
// virtual X server of its own, and fails it instead on CI.
#define REQUIRE_OWN_VIRTUAL_DISPLAY()                               \
  do {                                                              \
    const std::string display_problem_ = virtual_display_problem(); \
    if (!display_problem_.empty()) {                                \
      if (running_on_ci()) FAIL() << display_problem_;              \
      GTEST_SKIP() << display_problem_;                             \
    }                                                               \
  } while (0)
