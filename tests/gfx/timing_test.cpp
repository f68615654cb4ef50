// setwait and dowait on an injected clock: the deadline carries over from
// pass to pass within its bounds.
#include <gtest/gtest.h>

#include "gfx/backends/gfx_slots.h"
#include "gfx/timing.h"
#include "platform/platform.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

double fake_now = 0;
double read_fake() { return fake_now; }
// dowait calls io_waitprocessing after each short sleep: time moves on there.
void advance_clock() { fake_now += 0.005; }

class TimingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_now = 100.0;
    plat_set_monotonic_clock(read_fake);
    saved = io_waitprocessing;
    io_waitprocessing = advance_clock;
    timing_reset();
  }
  void TearDown() override {
    plat_set_monotonic_clock(nullptr);
    io_waitprocessing = saved;
  }
  io_waitprocessing_fn saved = nullptr;
};

TEST_F(TimingTest, FirstPassLastsSeventeenMilliseconds) {
  setwait(55, 0);
  EXPECT_DOUBLE_EQ(timing_deadline(), 100.017);
  dowait();
  EXPECT_GT(fake_now, 100.017);
  EXPECT_LT(fake_now, 100.017 + 0.006);
}

TEST_F(TimingTest, EarlyPassesFollowEveryTickWithoutDrift) {
  setwait(55, 0);
  dowait();
  double first = timing_deadline();
  for (int pass = 1; pass <= 20; ++pass) {
    fake_now = timing_deadline() + 0.01;  // the pass's work ended early
    setwait(55, 0);
    EXPECT_NEAR(timing_deadline(), first + pass * 0.055, 1e-9);
    dowait();
  }
}

TEST_F(TimingTest, OverrunPassIsFollowedByAShortOne) {
  setwait(55, 0);
  dowait();
  fake_now = timing_deadline() + 0.055 + 0.03;  // overran by more than a tick
  setwait(55, 0);
  EXPECT_DOUBLE_EQ(timing_deadline(), fake_now + 0.017);
}

TEST_F(TimingTest, DeadlineNeverRunsFarAhead) {
  setwait(55, 0);
  // Many passes set with no time passing: at most 55 / 667 seconds ahead.
  for (int i = 0; i < 5; ++i) setwait(55, 0);
  EXPECT_DOUBLE_EQ(timing_deadline(), 100.0 + 55 / 667.0);
}

TEST_F(TimingTest, DowaitWithoutSetwaitIsLoggedEachTime) {
  LogCapture log;
  setwait(10, 0);
  dowait();
  EXPECT_TRUE(log.lines().empty());
  dowait();
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("dowait called without setwait"));
}

}  // namespace
