// The status screen's lists (elemental effects, the spell lists its commands
// name) and its keys: the hero shown, and the renaming page.
#include "menus/status_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/bitset.h"
#include "game/world/party.h"
#include "gfx/input.h"
#include "gfx/text_entry.h"
#include "tests/menus/party_screen_fixture.h"

namespace {

constexpr int SC_B = 48, SC_O = 24;

class StatusScreen : public PartyScreenTest {
 protected:
  StatusScreen() {
    HeroWords ann;
    ann.name("Ann").list(0, "Magic").list(2, "Skills");
    ann.w[239] = -1;     // no portrait
    ann.w[288] = 1;      // list 0 of level MP, list 1 unnamed of MP, list 2 of MP
    ann.w[296] = 4;      // names of at most 4 characters
    write_hero_records({ann});
    build_key_chars();
  }
  // The bar goes in only once s holds something, so an empty first line would leave no trace.
  static std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += (s.empty() ? "" : "|") + l;
    return s;
  }
};

// The masks are weak, strong and absorbed, in that order, and bit n stands for Type n+1: 0b101 has
// bits 0 and 2 set, hence Type1 and Type3.
TEST_F(StatusScreen, ElementalLinesGoWeakStrongAbsorbedByElement) {
  EXPECT_EQ(joined(elemental_lines({0b101, 0, 0b10})), "Weak to Type1|Weak to Type3|Absorbs Type2");
  EXPECT_EQ(joined(elemental_lines({0, 0b10000000, 0})), "Strong to Type8");
  EXPECT_EQ(joined(elemental_lines({})), "No Elemental Effects");
  // Three groups of eight in mask order: index 8 opens the strong group and index 23 ends the
  // absorbed one.
  std::vector<std::string> all = elemental_lines({255, 255, 255});
  ASSERT_EQ(all.size(), 24u);
  EXPECT_EQ(all[8], "Strong to Type1");
  EXPECT_EQ(all[23], "Absorbs Type8");
}

TEST_F(StatusScreen, OnlyCommandsNamingANamedListHaveItsKind) {
  put_hero(0, 1, "Ann");
  // A negative command c names list -c - 1: -1 is Magic (kind 1), -3 is Skills (kind 0) and -2 the
  // unnamed list 1. -10 and -4 give 9 and 3, which the hero leaves unnamed.
  const int commands[6] = {5, -1, -2, -3, -10, -4};
  std::copy_n(commands, 6, battle_menus[0]);
  int kinds[6];
  battle_command_list_kinds(0, kinds);
  EXPECT_EQ(std::vector<int>(kinds, kinds + 6), (std::vector<int>{-1, 1, -1, 0, -1, -1}));
}

TEST_F(StatusScreen, KeysChangeTheHeroAndRenameOnlyWhereAllowed) {
  // Slots 0 and 2 alone are filled, so right skips slot 1 and a second left is back at 0.
  // Backspace and two letters make An, then Anbo, just the four characters allowed.
  struct Case {
    const char* label;
    bool may_rename;
    std::vector<int> keys;
    int slot;
    const char* name;
  } cases[] = {
      {"right to the next hero", false, {SC_RIGHT, SC_ESC}, 2, "Ann"},
      {"left wraps", false, {SC_LEFT, SC_LEFT, SC_ESC}, 0, "Ann"},
      {"the third page renames", true, {SC_ENTER, SC_ENTER, SC_BACKSPACE, SC_B, SC_O, SC_ENTER, SC_ESC}, 0, "Anbo"},
      {"not for every hero", false, {SC_ENTER, SC_ENTER, SC_BACKSPACE, SC_B, SC_O, SC_ENTER, SC_ESC}, 0, "Ann"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    party_reset();
    put_hero(0, 1, "Ann");
    put_hero(2, 1, "Ann");
    // This bit is the only input that differs between the two renaming cases, which play the same
    // keys.
    setbit(hero_bits[0], 0, 25, c.may_rename);
    test_backend.key_polls.clear();
    keys(c.keys);
    int slot = 0;
    status_screen(slot);
    EXPECT_EQ(slot, c.slot);
    EXPECT_EQ(hero_names[0], c.name);
    EXPECT_EQ(test_backend.key_polls.size(), 1u) << "the screen ended on the last key";
  }
}

}  // namespace
