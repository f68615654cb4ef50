// The per-tick runner: the top script runs, a suspended one resumes when the
// script on top of it ends, odd states are reported, and a script that never
// waits cannot lock the game.
#include <string>

#include "gfx/backends/backend.h"
#include "gfx/input.h"
#include "platform/platform.h"
#include "tests/support/script_fixture.h"

namespace {

using ScriptRunner = ScriptTest;

int trigger(int id) { return start_script(id, current_script_index + 1, true, "test", 0); }

TEST_F(ScriptRunner, ATriggeredScriptRunsFirstAndTheOneBelowGoesOnInTheSameTick) {
  scripts("(script 1 below (do (set g1 (add g0 1)))) (script 2 trigger (do (set g0 10)))");
  ASSERT_EQ(trigger(1), 1);
  ASSERT_EQ(trigger(2), 1);
  interpret_scripts();
  EXPECT_EQ(script_globals[0], 10);
  EXPECT_EQ(script_globals[1], 11);
  EXPECT_EQ(current_script_index, -1);
  EXPECT_EQ(interpreter_active, 0);
  EXPECT_EQ(script_recheck, 0);
  EXPECT_TRUE(script_errors().empty());
}

TEST_F(ScriptRunner, OddStatesAreReported) {
  scripts("(script 1 s (do (set g0 1)))");
  ASSERT_EQ(trigger(1), 1);
  script_instances[0].state = -SCRIPT_READ;
  interpret_scripts();
  EXPECT_EQ(script_errors(), std::vector<std::string>{"Scripterr(7): illegally suspended script"});
  EXPECT_EQ(script_instances[0].state, SCRIPT_READ);
  EXPECT_EQ(script_globals[0], 0) << "it runs at the next tick";
  interpret_scripts();
  EXPECT_EQ(script_globals[0], 1);

  ASSERT_EQ(trigger(1), 1);
  script_instances[0].state = SCRIPT_NONE;
  log.clear();
  interpret_scripts();
  interpret_scripts();
  EXPECT_EQ(script_errors(), std::vector<std::string>{"Scripterr(7): script 0 became stateless"})
      << "reported once, then the scripts stop";
  EXPECT_EQ(current_script_index, -1);
}

// The bound is lowered here so that the test is quick; the default is SCRIPT_TICK_STEP_LIMIT.
TEST_F(ScriptRunner, AScriptThatNeverWaitsIsStoppedAtTheTicksBound) {
  scripts("(script 1 forever (do (while 1 (do (inc g0 1)))))");
  script_tick_step_limit = 10000;
  ASSERT_EQ(trigger(1), 1);
  interpret_scripts();
  EXPECT_EQ(current_script_index, -1);
  ASSERT_EQ(script_errors().size(), 1u);
  EXPECT_EQ(script_errors()[0].rfind("Scripterr(6): Script 1 ran 10000 steps in one tick without waiting", 0), 0u)
      << script_errors()[0];
  EXPECT_GT(script_globals[0], 1000);
  EXPECT_LT(script_globals[0], 10000);
}

// A clock that moves on 50 ms at every read, as if each stretch of steps
// between two reads were slow (a command that fails and logs).
int clock_reads = 0;
double slow_clock() { return ++clock_reads * 0.05; }

// Bounded by time as well: stopped after about 500 ms of the tick, long before
// the step bound, with the clock read once per stretch of steps, not per step.
TEST_F(ScriptRunner, AScriptThatNeverWaitsIsStoppedWithinTheTicksTime) {
  struct Case {
    const char* what;
    const char* body;
    int most_steps_between_reads;
  };
  const Case cases[] = {
      {"plain steps", "(inc g0 1)", SCRIPT_CLOCK_STEPS},
      {"a command at every pass", "(set g1 (cmd 265 1 2 3))", SCRIPT_CLOCK_STEPS / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    killscripts_and_cache();
    log.clear();
    script_globals[0] = 0;
    clock_reads = 0;
    scripts(std::string("(script 1 forever (do (while 1 (do ") + c.body + "))))");
    ASSERT_EQ(trigger(1), 1);
    plat_set_monotonic_clock(slow_clock);
    interpret_scripts();
    plat_set_monotonic_clock(nullptr);
    EXPECT_EQ(current_script_index, -1);
    ASSERT_EQ(script_errors().size(), 1u);
    EXPECT_EQ(script_errors()[0].rfind("Scripterr(6): Script 1 ran for more than 500 ms in one tick without waiting", 0),
              0u)
        << script_errors()[0];
    EXPECT_GE(clock_reads, 11) << "the first read starts the tick; ten more pass 500 ms";
    EXPECT_LE(clock_reads, 12);
    EXPECT_LE(script_tick_steps, 12 * c.most_steps_between_reads);
    EXPECT_GE(script_tick_steps, 10 * c.most_steps_between_reads / 8) << "not a read at every step";
  }
}

struct Closed {};
[[noreturn]] void closed_by_hook(int) { throw Closed{}; }
void close_button() { request_close(); }

// The window's close button is seen while a script loops, long before the bound.
TEST_F(ScriptRunner, TheWindowClosesWhileAScriptLoops) {
  scripts("(script 1 forever (do (while 1 (do))))");
  ASSERT_EQ(trigger(1), 1);
  auto backend_poll = io_pollkeyevents;
  io_pollkeyevents = close_button;
  set_stop_request_hook(closed_by_hook);
  EXPECT_THROW(interpret_scripts(), Closed);
  EXPECT_EQ(script_tick_steps, SCRIPT_POLL_STEPS) << "at the first look";
  set_stop_request_hook(nullptr);
  io_pollkeyevents = backend_poll;
  input_reset_state();
}

}  // namespace
