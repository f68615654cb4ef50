// The items and spells screens and the target picker are modal: while they
// are open the game's tick does not run, so each counts the play time itself.
#include <string>

#include "menus/item_target.h"
#include "menus/items_screen.h"
#include "menus/spells_screen.h"
#include "platform/platform.h"
#include "game/world/party.h"
#include "tests/menus/party_screens_fixture.h"
#include "tests/support/gfx/modal_play_time.h"

namespace {

double clock_now = 0;

TEST_F(PartyScreenTest, TheScreensCountPlayTimeLikeTheTick) {
  HeroWords ann;
  ann.name("Ann");
  write_heroes({ann});
  write_attacks({AttackWords{}.name("Heal").outside_battle()});
  join(0, 1, "Ann");
  plat_set_monotonic_clock([] { return clock_now += 1.0; });  // a second between any two readings
  struct Case {
    const char* name;
    void (*open)();
  } cases[] = {
      {"items screen", [] { items_menu(); }},
      {"spells screen", [] { spells_menu(0); }},
      {"target picker", [] { pick_item_target(0, -1, "Heal", 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_play_time_per_pass(c.open);
  }
}

}  // namespace
