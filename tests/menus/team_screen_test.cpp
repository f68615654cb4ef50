// The order and team screen: its reserve list, which exchanges the locks and
// the last active hero allow, and the keys that make them.
#include "menus/team_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/bitset.h"
#include "data/uicolors.h"
#include "gfx/input.h"
#include "tests/menus/party_screen_fixture.h"

namespace {

constexpr int REMOVE = -1;  // in a list of slots: the reserve entry naming an empty slot

class TeamScreen : public PartyScreenTest {
 protected:
  // Heroes by party slot ("" none) and the locked slots.
  void party(const std::vector<std::string>& names, const std::vector<int>& locks = {}) {
    party_reset();
    for (size_t s = 0; s < names.size(); ++s)
      if (!names[s].empty()) put_hero(static_cast<int>(s), 1, names[s]);
    for (int s : locks) setbit(hero_locks, 0, s, 1);
  }
  // The heroes of slots 0..5 by name, "-" for none.
  static std::string slots() {
    std::string s;
    for (int i = 0; i < 6; ++i) s += (i ? " " : "") + (party_slots[i] ? hero_names[i] : "-");
    return s;
  }
  static std::string entries(const TeamMenuState& st) {
    std::string s;
    for (int j = 0; j <= st.last; ++j) s += (j ? " " : "") + st.entry_caption[j];
    return s;
  }
};

TEST_F(TeamScreen, TheReserveListsUnlockedHeroesAndOneEmptySlot) {
  party({"Ann", "", "", "", "", "Cy", "", "", "", "Di"}, {9});
  TeamMenuState st;
  build_reserve_entries(st);
  EXPECT_EQ(entries(st), "Cy -REMOVE-") << "Di is locked";
  EXPECT_EQ(st.remove_entry, 1);
  EXPECT_EQ(st.entry_slot[1], 4) << "the lowest empty reserve slot";
  EXPECT_EQ(st.widest, 7);
  EXPECT_EQ(st.rows, 2);
  EXPECT_EQ(st.active_count, 1);
  EXPECT_EQ(st.info, "Ann");
}

// Every reserve slot taken: no entry names an empty slot, as there is none.
TEST_F(TeamScreen, AFullReserveHasNoEntryForAnEmptySlot) {
  for (const std::vector<int>& locks : {std::vector<int>{}, std::vector<int>{6}}) {
    SCOPED_TRACE(locks.size());
    std::vector<std::string> names(PARTY_SLOTS, "R");
    names[0] = "Ann";
    names[1] = names[2] = names[3] = "";
    party(names, locks);
    TeamMenuState st;
    build_reserve_entries(st);
    EXPECT_EQ(st.last, 36 - static_cast<int>(locks.size()));
    EXPECT_EQ(st.remove_entry, TEAM_NONE);
    for (int j = 0; j <= st.last; ++j) EXPECT_GE(st.entry_slot[j], 4) << j;
    EXPECT_EQ(st.rows, TEAM_ROWS_SHOWN);
  }
}

TEST_F(TeamScreen, UsePicksThenExchangesUnlessLocksOrTheLastHeroForbid) {
  struct Case {
    const char* label;
    std::vector<std::string> names;
    std::vector<int> locks;
    std::vector<int> uses;  // 0..3 an active slot, 4 + i reserve entry i, REMOVE the empty slot's entry
    std::string after;
    int picked_after;
  } cases[] = {
      {"order: to an empty slot", {"Ann", "", "Bo"}, {}, {0, 1}, "- Ann Bo - - -", TEAM_NONE},
      {"a locked hero changes places within the row", {"Ann", "Bo"}, {0}, {0, 1}, "Bo Ann - - - -", TEAM_NONE},
      {"the last hero stays", {"Ann", "", "", "", "Cy"}, {}, {0, REMOVE}, "Ann - - - Cy -", 0},
      {"the empty slot does not take the last hero", {"Ann", "", "", "", "Cy"}, {}, {REMOVE, 0}, "Ann - - - Cy -",
       4 + 1},
      {"the last hero trades with the reserve", {"Ann", "", "", "", "Cy"}, {}, {0, 4}, "Cy - - - Ann -", TEAM_NONE},
      {"a hero of two goes to the reserve", {"Ann", "Bo", "", "", "Cy"}, {}, {1, REMOVE}, "Ann - - - Cy Bo",
       TEAM_NONE},
      {"a locked hero stays out of the reserve", {"Ann", "Bo", "", "", "Cy"}, {0}, {0, 4}, "Ann Bo - - Cy -", 0},
      {"nor does the reserve take its place", {"Ann", "Bo", "", "", "Cy"}, {0}, {4, 0}, "Ann Bo - - Cy -", 4},
      {"a reserve hero to an empty active slot", {"Ann", "Bo", "", "", "Cy"}, {}, {4, 3}, "Ann Bo - Cy - -",
       TEAM_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    party(c.names, c.locks);
    TeamMenuState st;
    st.mode = TEAM_MODE_TEAM;
    build_reserve_entries(st);
    for (int at : c.uses) {
      st.reserve_cursor = at == REMOVE ? st.remove_entry : (at < 4 ? TEAM_NONE : at - 4);
      if (at >= 0 && at < 4) st.active_cursor = at;
      team_use_key(st);
    }
    EXPECT_EQ(slots(), c.after);
    EXPECT_EQ(st.picked, c.picked_after);
  }
}

TEST_F(TeamScreen, KeysMoveTheCursorsAndMakeTheExchanges) {
  struct Case {
    const char* label;
    int mode;
    std::vector<int> keys;
    std::string after;
  } cases[] = {
      {"order: up and down do nothing", TEAM_MODE_ORDER, {SC_UP, SC_ENTER, SC_RIGHT, SC_RIGHT, SC_ENTER, SC_ESC},
       "Bo - Ann - Cy -"},
      {"cancel drops the pick", TEAM_MODE_ORDER, {SC_ENTER, SC_ESC, SC_RIGHT, SC_ENTER, SC_RIGHT, SC_ENTER, SC_ESC},
       "Ann Bo - - Cy -"},
      {"up from the row is the empty slot's entry, down from it the row", TEAM_MODE_TEAM,
       {SC_UP, SC_ENTER, SC_DOWN, SC_ENTER, SC_ESC}, "- - Bo - Cy Ann"},
      {"down from the row is the first entry", TEAM_MODE_TEAM, {SC_DOWN, SC_ENTER, SC_UP, SC_ENTER, SC_ESC},
       "Cy - Bo - Ann -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    party({"Ann", "", "Bo", "", "Cy"});
    test_backend.key_polls.clear();
    keys(c.keys);
    int mode = c.mode;
    team_menu(mode);
    EXPECT_EQ(slots(), c.after);
    EXPECT_EQ(test_backend.key_polls.size(), 1u) << "the screen ended on the last key";
  }
}

// Ten reserve heroes named A, BB, CCC ...: the cursor going below the eighth
// shown entry scrolls the list by one, so the first row shows BB.
TEST_F(TeamScreen, TheReserveListScrollsWithTheCursor) {
  std::vector<std::string> names = {"Ann"};
  names.resize(4);
  for (int i = 0; i < 10; ++i) names.push_back(std::string(static_cast<size_t>(i + 1), static_cast<char>('A' + i)));
  party(names);
  test_backend.key_polls.clear();
  test_backend.pages.clear();
  std::vector<int> downs(9, SC_DOWN);  // to the first entry, then to the ninth
  keys(downs);
  test_backend.key_polls.push_back({{SC_ESC, 3}});
  int mode = TEAM_MODE_TEAM;
  team_menu(mode);
  ASSERT_GE(test_backend.pages.size(), 2u);
  // The first row's caption (10 pixels from y 100), in the caption colour: its width.
  auto first_row = [&](const ShownPage& p) {
    int n = 0;
    for (int x = 0; x < 320; ++x) n += p.at(x, 103) == uicolors[UI_CAPTION];
    return n;
  };
  const ShownPage& before = test_backend.pages[test_backend.pages.size() - 3];  // the cursor on the eighth
  const ShownPage& after = test_backend.pages.back();
  EXPECT_GT(first_row(before), 0);
  EXPECT_EQ(first_row(after), 2 * first_row(before)) << "BB where A was";
}

}  // namespace
