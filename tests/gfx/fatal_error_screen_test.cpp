// The fatal-error screen that the debug log shows through its hook: drawn,
// waiting for its key, and ending the program with the clean-up.
#include <gtest/gtest.h>

#include "data/debug_log.h"
#include "gfx/notice_boxes.h"
#include "gfx/pages.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

int next_key = 0;
int key_calls = 0;
int cleanup_calls = 0;
// -1 means that the exit hook has not run.
int exit_status = -1;
size_t lines_at_inner_call = 0;
// Lets reentering_key, a plain function, reach the log of the running fixture.
LogCapture* capture = nullptr;

int scripted_key() {
  ++key_calls;
  return next_key;
}
// Raises a second fatal error while the first one's screen waits for its key, and counts the log
// lines that it adds. Key 57 then lets the outer call return.
int reentering_key() {
  size_t before = capture->lines().size();
  fatal_error("inner");
  lines_at_inner_call = capture->lines().size() - before;
  return 57;
}
bool pages_at_cleanup = false;
void count_cleanup() {
  ++cleanup_calls;
  pages_at_cleanup = !video_pages.empty() && video_pages[0];
}
// Notes the status and returns, so the test process lives on and fatal_error comes back to its
// caller.
void record_exit(int status) { exit_status = status; }

class FatalErrorTest : public TempDirTest {
 protected:
  void SetUp() override {
    key_calls = cleanup_calls = 0;
    exit_status = -1;
    capture = &log;
    fatal_error_screen_install();  // the screen is drawn as in the program
    set_fatal_error_key_hook(scripted_key);
    set_fatal_exit_cleanup(count_cleanup);
    set_fatal_exit_hook(record_exit);
  }
  void TearDown() override {
    set_fatal_error_key_hook(nullptr);
    set_fatal_exit_cleanup(nullptr);
    set_fatal_exit_hook(nullptr);
    capture = nullptr;
    end_debug_log();
  }
  TestGraphics graphics;
  LogCapture log;
};

}  // namespace

TEST_F(FatalErrorTest, OtherKeyReturnsAndTheScreenCanComeAgain) {
  next_key = 57;
  fatal_error("boom");
  fatal_error("again");
  // Two keys were asked for, so the first return leaves nothing behind that would keep the second
  // screen away.
  EXPECT_EQ(key_calls, 2);
  EXPECT_EQ(cleanup_calls, 0);
  EXPECT_EQ(exit_status, -1);
  EXPECT_TRUE(log.contains("fatal error:boom"));
  EXPECT_TRUE(log.contains("fatal error:again"));
  EXPECT_FALSE(test_backend.pages.empty());  // the screen was presented
}

TEST_F(FatalErrorTest, EscEndsWithStatusOneAfterCleanup) {
  next_key = 1;
  // The ending prints the message, so standard output is caught to compare it.
  testing::internal::CaptureStdout();
  fatal_error("cannot go on");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(exit_status, 1);
  EXPECT_EQ(cleanup_calls, 1);
  EXPECT_TRUE(pages_at_cleanup) << "the game gives back its sprites before graphics stop";
  EXPECT_EQ(out, "cannot go on\n");
}

// An ending that unwinds (as a test's does) out of the screen, then another
// fatal error: its screen still comes.
TEST_F(FatalErrorTest, ScreenComesAgainAfterAnEndingThatUnwinds) {
  struct Ended {};
  // Throwing skips whatever would run after the hook. The mark of a running screen must be taken
  // down all the same, or the second call would count as a re-entry and return without a log line.
  set_fatal_exit_hook([](int) { throw Ended{}; });
  next_key = 1;
  testing::internal::CaptureStdout();
  EXPECT_THROW(fatal_error("first"), Ended);
  testing::internal::GetCapturedStdout();
  next_key = 57;
  fatal_error("second");
  EXPECT_TRUE(log.contains("fatal error:second"));
  EXPECT_EQ(key_calls, 2);
}

TEST_F(FatalErrorTest, ReentryReturnsAtOnceWithoutLogging) {
  set_fatal_error_key_hook(reentering_key);
  // Preset to a wrong count, so that the 0 expected below shows that the hook ran and the inner
  // call logged nothing.
  lines_at_inner_call = 99;
  fatal_error("outer");
  EXPECT_EQ(lines_at_inner_call, 0u);
  EXPECT_FALSE(log.contains("inner"));
  EXPECT_EQ(exit_status, -1);
}

TEST_F(FatalErrorTest, WithoutAScreenItOnlyLogsAndGoesOn) {
  // Takes away the screen that SetUp installed. With neither a screen nor a key hook, fatal_error
  // logs and returns, and nothing is presented.
  set_fatal_error_screen(FatalErrorScreen{});
  set_fatal_error_key_hook(nullptr);
  fatal_error("no screen yet");
  EXPECT_TRUE(log.contains("fatal error:no screen yet"));
  EXPECT_EQ(exit_status, -1);
  EXPECT_EQ(cleanup_calls, 0);
  EXPECT_TRUE(test_backend.pages.empty());
}
