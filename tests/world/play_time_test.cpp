// Play time: one second per call at most, carried into minutes, hours and
// days, days held at 32767, the clock going back; and the text of a play time.
#include "game/world/play_time.h"

#include <gtest/gtest.h>

#include <climits>

#include "data/general_data.h"
#include "data/names.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

double clock_now = 0;
double test_clock() { return clock_now; }

class PlayTime : public ::testing::Test {
 protected:
  PlayTime() { plat_set_monotonic_clock(test_clock); }
  ~PlayTime() override {
    plat_set_monotonic_clock(nullptr);
    global_strings.clear();
  }
  void set_time(int d, int h, int m, int s) {
    gen[GEN_PLAY_DAYS] = d;
    gen[GEN_PLAY_HOURS] = h;
    gen[GEN_PLAY_MINUTES] = m;
    gen[GEN_PLAY_SECONDS] = s;
  }
  std::vector<int> time() const {
    return {gen[GEN_PLAY_DAYS], gen[GEN_PLAY_HOURS], gen[GEN_PLAY_MINUTES], gen[GEN_PLAY_SECONDS]};
  }
  GameStateGuard guard;
};

TEST_F(PlayTime, ASecondCarriesIntoMinutesHoursAndDays) {
  struct Case {
    std::vector<int> before, after;
  } cases[] = {
      {{0, 0, 0, 0}, {0, 0, 0, 1}},    {{0, 0, 5, 59}, {0, 0, 6, 0}},
      {{0, 23, 59, 59}, {1, 0, 0, 0}}, {{32767, 23, 59, 59}, {32767, 0, 0, 0}},  // days stop, hours still wrap
      {{0, 0, 0, 130}, {0, 0, 2, 11}},  // a saved game's odd count is carried whole
      // Counts a script wrote: carried whole without overflow, days still held.
      {{0, 0, 0, INT_MAX}, {24855, 3, 14, 8}},
      {{0, INT_MAX, INT_MAX, 59}, {32767, 9, 8, 0}},
      {{5, -3, INT_MIN, 59}, {5, -3, INT_MIN + 1, 0}},
  };
  for (const Case& c : cases) {
    set_time(c.before[0], c.before[1], c.before[2], c.before[3]);
    clock_now += 5;
    update_playtime();
    EXPECT_EQ(time(), c.after) << c.before[0] << " " << c.before[1] << ":" << c.before[2] << ":" << c.before[3];
  }
}

TEST_F(PlayTime, OneSecondPerCallWhenASecondPassedOrTheClockWentBack) {
  set_time(0, 0, 0, 0);
  clock_now = 10000.6;
  update_playtime();  // the first call of a run counts
  const struct {
    double now;
    int seconds;  // counted so far
  } steps[] = {
      {10000.9, 1},                // less than a second after 10000, the last count rounded down
      {10001.0, 2}, {10004.5, 3},  // a frame that took three seconds adds one
      {10004.9, 3}, {9000.0, 3},   // back by less than an hour: nothing
      {10004.9, 3}, {6000.0, 4},   // back by more than an hour: counted, and counted on from there
      {6000.5, 4},  {6001.0, 5},
  };
  for (const auto& s : steps) {
    clock_now = s.now;
    update_playtime();
    EXPECT_EQ(gen[GEN_PLAY_SECONDS], s.seconds) << s.now;
  }
}

// Global string n: a length byte at byte 11 * n, then the characters.
void set_global_string(int n, const std::string& text) {
  if (global_strings.size() < 11u * n + 11) global_strings.resize(11u * n + 11, '\0');
  global_strings[11u * n] = static_cast<char>(text.size());
  global_strings.replace(11u * n + 1, text.size(), text);
}

TEST_F(PlayTime, TheTextLeavesOutZeroParts) {
  EXPECT_EQ(playtime_text(0, 1, 5), "1 hour 5 minutes ");
  EXPECT_EQ(playtime_text(0, 0, 0), "");
  EXPECT_EQ(playtime_text(2, 0, 1), "2 days 1 minute ");
  EXPECT_EQ(playtime_text(1, 2, 0), "1 day 2 hours ");
  EXPECT_EQ(playtime_text(-1, -3, 12), "12 minutes ");
  // The words are the package's global strings 154 to 159.
  set_global_string(154, "Tag");
  set_global_string(157, "Std.");
  set_global_string(159, "Min.");
  EXPECT_EQ(playtime_text(1, 2, 3), "1 Tag 2 Std. 3 Min. ");
}

}  // namespace
