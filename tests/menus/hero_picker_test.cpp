// The hero picker: which party slot it gives for the keys, and when it gives
// one without showing itself.
#include "menus/hero_picker.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/controls.h"
#include "gfx/input.h"
#include "game/world/party.h"
#include "tests/menus/party_screen_fixture.h"

namespace {

using HeroPicker = PartyScreenTest;

TEST_F(HeroPicker, ChoosesAnActiveHero) {
  // With always at 0 a lone hero is returned without a page being shown, while -1 shows the picker
  // even then. With no hero the result is -1 and nothing is shown either way. Left from slot 0 of
  // {0, 1, 3} lands on 3, and two steps right in {0, 3} come back to 0.
  struct Case {
    const char* label;
    std::vector<int> heroes;  // active slots holding a hero
    int always;
    std::vector<int> keys;
    int result;
    bool shown;
  } cases[] = {
      {"one hero: at once", {2}, 0, {}, 2, false},
      {"one hero, always: shown", {2}, -1, {SC_ENTER}, 2, true},
      {"no hero: none", {}, 0, {}, -1, false},
      {"no hero, always: none", {}, -1, {}, -1, false},
      {"the first hero first", {1, 3}, 0, {SC_ENTER}, 1, true},
      {"right skips the empty slot", {1, 3}, 0, {SC_RIGHT, SC_ENTER}, 3, true},
      {"left wraps", {0, 1, 3}, 0, {SC_LEFT, SC_ENTER}, 3, true},
      {"right wraps", {0, 3}, 0, {SC_RIGHT, SC_RIGHT, SC_ENTER}, 0, true},
      {"cancel", {0, 1}, 0, {SC_RIGHT, SC_ESC}, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    party_reset();
    for (int s : c.heroes) put_hero(s, 1, "Ann");
    // The shown check only asks whether a page was recorded, so pages of the previous case must go
    // first.
    test_backend.pages.clear();
    test_backend.key_polls.clear();
    keys(c.keys);
    int always = c.always;
    EXPECT_EQ(pick_hero("Whom?", always), c.result);
    EXPECT_EQ(!test_backend.pages.empty(), c.shown);
    // Every control must read 0 afterwards, or the key that closed the picker could act again in
    // the screen below.
    for (int control = CTL_UP; control <= CTL_MENU; ++control) EXPECT_EQ(control_state[control], 0);
  }
}

}  // namespace
