// A formation's backdrop stepping through its records, and a package that
// counts no backdrops.
#include "battle/backdrop_anim.h"

#include <gtest/gtest.h>

#include "battle/formation.h"
#include "data/general_data.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

class BackdropAnim : public TempDirTest {
 protected:
  TestGraphics graphics;
  BattleState state;
  int formation[FORMATION_INTS] = {};
  // Kept in the fixture so that the count of ticks carries over from one call of steps to the
  // next.
  int counter = 0;
  void SetUp() override {
    gen[GEN_FORMAT_VERSION] = 6;
    formation[FORMATION_BACKDROP] = 3;
    formation[FORMATION_BACKDROP_FRAMES] = 2;  // records 3, 4 and 5
    formation[FORMATION_BACKDROP_TICKS] = 1;   // two ticks each
    state.backdrop = 3;
  }
  // Gives the backdrop after each tick as one digit, which works while the record numbers stay
  // below 10.
  std::string steps(int ticks) {
    std::string s;
    for (int t = 0; t < ticks; ++t) {
      animate_backdrop(state, formation, counter);
      s += std::to_string(state.backdrop);
    }
    return s;
  }
};

TEST_F(BackdropAnim, StepsThroughTheRecordsEverySoManyTicks) {
  gen[GEN_BACKDROP_COUNT] = 10;
  // The first change comes on the second tick, and after record 5 the sequence returns to 3.
  EXPECT_EQ(steps(8), "34455334");
  gen[GEN_FORMAT_VERSION] = 5;
  EXPECT_EQ(steps(2), "44") << "older packages do not animate it";
}

TEST_F(BackdropAnim, NoBackdropCountLoadsNothingAndDoesNotDivideByIt) {
  gen[GEN_BACKDROP_COUNT] = 0;
  // The record number still advances as usual when the count is 0.
  EXPECT_EQ(steps(4), "3445");
}

}  // namespace
