/*
 * Checks how bad script arguments are detected and worded, by reading the captured log. The range
 * check returns -1 for a good value and 0 for a bad one, while the reporter may rewrite the
 * message it is given. Wording depends on interpreter globals, so tests that expect a report set
 * them through InterpreterState before making the call.
 */
#include "script/script_args.h"

#include <gtest/gtest.h>

#include "script/script_services.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

// Puts the interpreter into a state (a command node or none) for one test.
struct InterpreterState {
  // current_script_node points into this array, so the object must stay in scope while the checked
  // calls run.
  int node[2];
  InterpreterState(bool active, int command_id) : node{6, command_id} {
    interpreter_active = active ? -1 : 0;
    current_script_node = command_id >= 0 ? node : nullptr;
    saved_level = error_suppression_level;
    error_suppression_level = 999;  // log only, never a dialog
  }
  int saved_level;
  // Only the suppression level returns to its earlier value; the other two are cleared, so a
  // nested state would end the outer one.
  ~InterpreterState() {
    interpreter_active = 0;
    current_script_node = nullptr;
    error_suppression_level = saved_level;
  }
};

TEST(ScriptArgs, InRangeReportsNothing) {
  LogCapture log;
  // Both bounds are inclusive: 5 passes in 0 to 5, and 6 is the first value refused.
  EXPECT_EQ(check_script_arg(5, 0, 5, "item", "getitem", true), -1);
  EXPECT_EQ(check_script_arg(0, 0, 5, "item", "getitem", false), -1);
  EXPECT_TRUE(log.lines().empty());
}

TEST(ScriptArgs, OutOfRangeReportsWhereItShould) {
  InterpreterState s(true, 42);
  std::string cmd = command_name(42);
  struct Case { const char* context; bool script_error; std::string want; } cases[] = {
      {"getitem", true, "Scripterr(4): getitem: invalid item 6"},
      {"", true, "Scripterr(4): " + cmd + ": invalid item 6"},
      {"embed", false, "embed: invalid item 6"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(check_script_arg(6, 0, 5, "item", c.context, c.script_error), 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(c.want), std::string::npos) << log.lines()[0];
  }
}

TEST(ScriptArgs, EmptyContextWithoutACommandNode) {
  InterpreterState s(true, -1);
  LogCapture log;
  check_script_arg(-1, 0, 5, "slot", "", true);
  // With no node there is no command name to fill in, so the empty context leaves two colons in a
  // row.
  EXPECT_TRUE(log.contains("Scripterr(4): : invalid slot -1"));
}

TEST(ScriptArgs, ReportGoesToTheLogOutsideScripts) {
  InterpreterState s(false, 7);
  LogCapture log;
  std::string m = "bad slice";
  report_script_error(m, 5);
  EXPECT_EQ(m, "bad slice");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].find("Scripterr"), std::string::npos);
  EXPECT_TRUE(log.contains("bad slice"));
}

TEST(ScriptArgs, ReportInsideACommandIsPrefixed) {
  InterpreterState s(true, 7);
  LogCapture log;
  std::string m = "bad slice";
  report_script_error(m, 5);
  // The prefix is added to m in place, so the log line below is expected to hold the changed text.
  EXPECT_EQ(m, command_name(7) + ": bad slice");
  EXPECT_TRUE(log.contains("Scripterr(5): " + m));
}

}  // namespace
