// The modal tools count the play time while the game's tick does not run.
#include <gtest/gtest.h>

#include <array>

#include "data/general_data.h"
#include "game/debug_editors.h"
#include "gfx/controls.h"
#include "game/script_error_dialog.h"
#include "game/teleport.h"
#include "gfx/input.h"
#include "platform/platform.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

double clock_now = 0;

// While a modal tool is open the game's tick does not run: the tool counts the
// play time itself, once per frame as the tick does.
TEST(ModalPlayTime, TheModalToolsCountPlayTimeLikeTheTick) {
  GameStateGuard guard;
  TestGraphics graphics;
  default_controls();  // the teleport tool leaves on the cancel control
  plat_set_monotonic_clock([] { return clock_now += 1.0; });  // a second between any two readings
  struct Case {
    const char* name;
    void (*open)();
  } cases[] = {
      {"teleport tool", [] { teleport_tool(); }},
      {"word editor", [] {
         std::array<int, 4> words{};
         debug_word_editor(words, "words");
       }},
      {"script error dialog", [] { script_error_dialog(ScripterrDialog{"Script Error!", {"oops"}, {"Ignore"}, 0}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gen[GEN_PLAY_DAYS] = gen[GEN_PLAY_HOURS] = gen[GEN_PLAY_MINUTES] = gen[GEN_PLAY_SECONDS] = 0;
    input_reset_state();
    test_backend.key_polls.clear();
    test_backend.pages.clear();
    for (int i = 0; i < 4; ++i) test_backend_queue({});
    test_backend_queue({SC_ESC});
    c.open();
    ASSERT_GE(test_backend.pages.size(), 3u);
    EXPECT_EQ(gen[GEN_PLAY_SECONDS], static_cast<int>(test_backend.pages.size()) + 1) << "every frame and the last pass";
  }
  input_reset_state();
  plat_set_monotonic_clock(nullptr);
}

}  // namespace
