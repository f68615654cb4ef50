// Naming a hero: typing within the hero's longest name, Space, cancel, and
// the use key that ends it.
#include "menus/hero_naming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/general_data.h"
#include "game/world/party.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/text_entry.h"
#include "tests/menus/party_screen_fixture.h"

namespace {

// Scan codes for the two letter keys the cases type.
constexpr int SC_X = 45, SC_Y = 21;

class HeroNaming : public PartyScreenTest {
 protected:
  HeroNaming() {
    HeroWords hero;
    hero.name("Ann");
    hero.w[296] = 5;  // names of at most 5 characters
    write_hero_records({hero});
    build_key_chars();
  }
};

TEST_F(HeroNaming, TypingStaysWithinTheLongestName) {
  // With a limit of 5, "Ann" takes x and y and drops a third letter. Cancel after Backspace turns
  // "An" back into "Ann" and editing goes on, giving "Annx". "Annabelle" already has 9 characters,
  // so a letter is refused, but Backspace still works and leaves 8.
  struct Case {
    const char* label;
    const char* before;
    std::vector<int> keys;
    const char* after;
  } cases[] = {
      {"typed", "Ann", {SC_X, SC_Y, SC_ENTER}, "Annxy"},
      {"no longer than 5", "Ann", {SC_X, SC_Y, SC_X, SC_ENTER}, "Annxy"},
      {"space is a blank, not the end", "Ann", {SC_SPACE, SC_X, SC_ENTER}, "Ann x"},
      {"cancel puts the old name back and stays", "Ann", {SC_BACKSPACE, SC_ESC, SC_X, SC_ENTER}, "Annx"},
      {"a longer name keeps its length", "Annabelle", {SC_X, SC_ENTER}, "Annabelle"},
      {"but can be shortened", "Annabelle", {SC_BACKSPACE, SC_ENTER}, "Annabell"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    put_hero(1, 1, c.before);
    // A finished case leaves one poll in the queue, so it is emptied before the next keys go in.
    test_backend.key_polls.clear();
    keys(c.keys);
    // Kept from before the call, because the checks compare page numbers and not page contents.
    const int draw = draw_page, view = view_page;
    name_hero(1);
    EXPECT_EQ(hero_names[1], c.after);
    EXPECT_EQ(test_backend.key_polls.size(), 1u) << "ended on the last key";
    EXPECT_EQ(draw_page, draw) << "the pages as they were";
    EXPECT_EQ(view_page, view);
    EXPECT_EQ(gen[GEN_JOY_CALIBRATED], 0) << "put back";
  }
}

}  // namespace
