// The modal tools count the play time while the game's tick does not run.
#include <gtest/gtest.h>

#include <array>

#include "game/debug_editors.h"
#include "gfx/controls.h"
#include "game/script_error_dialog.h"
#include "game/teleport.h"
#include "gfx/input.h"
#include "platform/platform.h"
#include "tests/support/gfx/modal_play_time.h"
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
    expect_play_time_per_pass(c.open);
  }
  input_reset_state();
  plat_set_monotonic_clock(nullptr);
}

}  // namespace
