/*
 * Runs a modal screen on scripted key polls and compares the seconds counted with the pages
 * recorded.
 */
#include "tests/support/gfx/modal_play_time.h"

#include <gtest/gtest.h>

#include "data/general_data.h"
#include "gfx/input.h"
#include "tests/support/gfx/test_backend.h"

void expect_play_time_per_pass(void (*open)()) {
  gen[GEN_PLAY_DAYS] = gen[GEN_PLAY_HOURS] = gen[GEN_PLAY_MINUTES] = gen[GEN_PLAY_SECONDS] = 0;
  input_reset_state();
  // Polls left over would delay the Esc, and old pages would raise the expected count.
  test_backend.key_polls.clear();
  test_backend.pages.clear();
  for (int i = 0; i < 4; ++i) test_backend_queue({});
  test_backend_queue({SC_ESC});
  open();
  ASSERT_GE(test_backend.pages.size(), 3u);
  EXPECT_EQ(gen[GEN_PLAY_SECONDS], static_cast<int>(test_backend.pages.size()) + 1) << "every frame and the last pass";
}
