// The spells screen's lists and spells, what can be cast and what casting
// pays, its cursors, learning spells, and the attack applied to the party.
#include "menus/spells_screen.h"

#include <string>
#include <vector>

#include "data/general_data.h"
#include "gfx/input.h"
#include "menus/party_attacks.h"
#include "menus/spell_learning.h"
#include "game/world/party.h"
#include "tests/menus/outside_use_fixture.h"
#include "tests/support/data/log_capture.h"

namespace {

constexpr int CURE = 0, STRIKE = 1, REVIVE = 2;  // attack ids

// Attacks: 0 Cure (heals, outside battle, 12 MP), 1 Strike (battle only), 2 Revive
// (outside battle, dead heroes only). Hero 0 Ann: list 0 "Magic" costs MP,
// list 1 "Arts" uses level MP, both with Cure first.
class SpellsScreen : public OutsideUseTest {
 protected:
  // Ann gets 10 MP of 20, less than the 12 that Cure costs, so a test has to change MP or focus
  // before she can cast it from list 0. Entries of spell_lists hold the attack's number plus 1,
  // with 0 for an empty place.
  SpellsScreen() {
    write_attacks({AttackWords{}.name("Cure").mp(12).word(20, 1).outside_battle(), AttackWords{}.name("Strike"),
                   AttackWords{}.name("Revive").target_class(10).outside_battle()});
    ann.name("Ann").list(0, "Magic").list(1, "Arts");
    ann.w[289] = 1;  // list 1's kind: level MP
    write_hero_records({ann});
    join(0, 1, "Ann");
    // A battle command of -1 to -4 stands for spell list 0 to 3, so -1 and -2 here open "Magic"
    // and "Arts".
    battle_menus[0][0] = 1;  // an attack, not a list
    battle_menus[0][1] = -1;
    battle_menus[0][2] = -2;
    battle_menus[0][3] = BATTLE_MENU_ITEMS;
    spell_lists[0][0][0] = spell_lists[0][1][0] = CURE + 1;
    spell_lists[0][0][1] = STRIKE + 1;
    hero_stats[0][STAT_CUR][STAT_MP] = 10;
    hero_stats[0][STAT_MAX][STAT_MP] = 20;
  }
  // Runs up to and including list_count, because the Exit entry stands there, after the real
  // lists.
  static std::string captions(const SpellsMenuState& st) {
    std::string s;
    for (int j = 0; j <= st.list_count; ++j) s += (j ? "|" : "") + st.lists[j].caption;
    return s;
  }
  HeroWords ann;
};

// Commands are taken in order and turned into lists: -3 is list 2. Those that are attacks, items,
// unnamed or of a kind not shown are passed over, and the next list moves up. In the second case
// six commands name lists and the first four fill the menu. Captions are padded to 10 characters.
TEST_F(SpellsScreen, ListsComeFromTheBattleCommandsAtMostFour) {
  struct Case {
    const char* name;
    std::vector<int> menus;
    std::vector<std::string> names;  // of lists 0-3
    int kind2 = 0, bits1 = 0;        // list 2's kind; hero bits 16-31
    std::string want;
  } cases[] = {
      {"attacks and items are not lists", {1, -1, -2, -10, 0, 0}, {"Magic", "Arts", "", ""}, 0, 0,
       "Magic     |Arts      |Exit      "},
      {"more than four shown lists give four", {-1, -2, -3, -4, -1, -2}, {"A", "B", "C", "D"}, 0, 0,
       "A         |B         |C         |D         |Exit      "},
      {"a list of another kind is not shown", {-1, -3, -2, 0, 0, 0}, {"A", "B", "C", ""}, 2, 0,
       "A         |B         |Exit      "},
      {"an unnamed list gives its place to the next", {-3, -2, 0, 0, 0, 0}, {"", "B", "", ""}, 0, 0,
       "B         |Exit      "},
      {"hidden when empty: list 2 holds no spell", {-1, -3, 0, 0, 0, 0}, {"A", "", "C", ""}, 0, 1 << 10,
       "A         |Exit      "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeroWords h;
    for (int l = 0; l < 4; ++l) h.list(l, c.names[static_cast<size_t>(l)]);
    h.w[290] = c.kind2;
    // The second group holds bits 16 to 31, so 1 << 10 is the hero's bit 26, which hides lists
    // without a spell. List 2 is named "C" but empty, so only list 0, which has Cure, is left.
    h.bits(1, c.bits1);
    write_hero_records({h});
    for (int i = 0; i < 6; ++i) battle_menus[0][i] = c.menus[static_cast<size_t>(i)];
    SpellsMenuState st;
    // The cursor starts at 4, the highest entry possible. With a shorter menu it has to come down
    // to Exit: in the first case, with two lists, to 2.
    st.list_cursor = 4;
    build_spell_lists(st);
    EXPECT_EQ(captions(st), c.want);
    EXPECT_EQ(st.lists[st.list_count].list, -1) << "Exit is last";
    EXPECT_EQ(st.list_cursor, st.list_count) << "the cursor kept within the entries";
  }
}

// List 0 is paid with MP: 12 is too much for 10, and focus 50 halves it to 6. List 1 looks at the
// uses left for the spell's level instead, so 0 MP doesn't stop it there. A caster without hit
// points can cast nothing, even with 20 MP.
TEST_F(SpellsScreen, WhatCanBeCastNowAndItsCost) {
  struct Case {
    const char* name;
    int list, mp, focus, level_uses, hp;
    int castable_cure;  // 0, or the target class + 1
    std::string cost;
  } cases[] = {
      {"MP short of the cost", 0, 10, 0, 0, 10, 0, "12 MP 10/20"},
      {"focus lowers the cost", 0, 10, 50, 0, 10, 1, "6 MP 10/20"},
      {"a dead caster", 0, 20, 0, 0, 0, 0, "12 MP 20/20"},
      {"no uses left at level 1", 1, 20, 0, 0, 10, 0, "Level MP 1:  0"},
      {"uses left, whatever the MP", 1, 0, 0, 2, 10, 1, "Level MP 1:  2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero_stats[0][STAT_CUR][STAT_MP] = c.mp;
    // Stat 10 is read as the caster's focus, a percentage taken off the MP cost.
    hero_stats[0][STAT_CUR][10] = c.focus;
    hero_stats[0][STAT_CUR][STAT_HP] = c.hp;
    level_mp[0][0] = c.level_uses;
    SpellsMenuState st;
    st.list_cursor = c.list;
    build_spell_lists(st);
    const SpellEntry& cure = st.spells[0];
    EXPECT_EQ(cure.attack, CURE);
    EXPECT_EQ(cure.name, "Cure      ");
    EXPECT_EQ(cure.castable, c.castable_cure);
    EXPECT_EQ(cure.cost, c.cost);
    if (c.list == 0) EXPECT_EQ(st.spells[1].castable, 0) << "Strike is for battles only";
    // An empty place still has an entry: attack -1 and a name of ten spaces.
    EXPECT_EQ(st.spells[2].attack, -1);
    EXPECT_EQ(st.spells[2].name, "          ");
  }
}

// MP are paid after focus, 10 - 6 = 4, and list 0 leaves the level's uses alone. List 1 takes one
// use and the MP cost too, where 5 - 12 stops at 0. A cancelled picker costs nothing.
TEST_F(SpellsScreen, CastingPaysWhenThePickerApplied) {
  struct Case {
    const char* name;
    int list, mp, focus, uses;
    std::vector<int> picker_keys;
    int mp_after, uses_after;
    bool applied;
  } cases[] = {
      {"MP paid with focus", 0, 10, 50, 1, {SC_ENTER}, 4, 1, true},
      {"level MP and MP, not below 0", 1, 5, 0, 1, {SC_ENTER}, 0, 0, true},
      {"the picker cancelled", 0, 20, 0, 1, {SC_ESC}, 20, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    join(0, 1, "Ann");
    hero_stats[0][STAT_CUR][STAT_MP] = c.mp;
    hero_stats[0][STAT_CUR][10] = c.focus;
    level_mp[0][0] = c.uses;
    SpellsMenuState st;
    st.list_cursor = c.list;
    // What can be cast is worked out here, so the MP, focus and uses of the case have to be set
    // before it.
    build_spell_lists(st);
    st.mode = 1;
    // Polls left over from the case before would reach the picker first. The first ENTER is read
    // for the menu itself, and the queued keys are left for the picker that spells_menu_input
    // opens.
    test_backend.key_polls.clear();
    read_key(SC_ENTER);
    queue_keys(c.picker_keys);
    spells_menu_input(st);
    EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_MP], c.mp_after);
    EXPECT_EQ(level_mp[0][0], c.uses_after);
    EXPECT_EQ(hit_applied(0), c.applied);
    EXPECT_EQ(st.repeat, c.applied ? -1 : 0) << "a cast opens the picker again at once";
    EXPECT_EQ(st.mode, 1);
  }
}

// Nobody joins slot 1, which is the empty one that the hero keys jump over. In mode 0 left and
// right change the hero, and in mode 1 they move among the spells. Spells stand three to a row, so
// 3 to 5 are one row, and (CANCEL) lies between the bottom row and the top one.
TEST_F(SpellsScreen, CursorKeys) {
  join(2, 1, "Bo");
  join(3, 1, "Cy");
  struct Case {
    const char* name;
    int mode, hero, spell, key;
    int hero_after, spell_after, mode_after;
  } cases[] = {
      {"up from spell 1 is (CANCEL)", 1, 0, 1, SC_UP, 0, SPELL_CANCEL, 1},
      {"down from (CANCEL) is spell 0", 1, 0, SPELL_CANCEL, SC_DOWN, 0, 0, 1},
      {"down from spell 22 is (CANCEL)", 1, 0, 22, SC_DOWN, 0, SPELL_CANCEL, 1},
      {"left from a row's first wraps", 1, 0, 3, SC_LEFT, 0, 5, 1},
      {"right from a row's last wraps", 1, 0, 5, SC_RIGHT, 0, 3, 1},
      {"left and right stay on (CANCEL)", 1, 0, SPELL_CANCEL, SC_LEFT, 0, SPELL_CANCEL, 1},
      {"cancel goes back to the lists", 1, 0, 4, SC_ESC, 0, 4, 0},
      {"right skips an empty slot", 0, 0, 0, SC_RIGHT, 2, 0, 0},
      {"right from slot 3 wraps to slot 0", 0, 3, 0, SC_RIGHT, 0, 0, 0},
      {"left from slot 0 wraps to slot 3", 0, 0, 0, SC_LEFT, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpellsMenuState st;
    st.hero = c.hero;
    build_spell_lists(st);
    st.mode = c.mode;
    st.spell_cursor = c.spell;
    read_key(c.key);
    spells_menu_input(st);
    EXPECT_EQ(st.hero, c.hero_after);
    EXPECT_EQ(st.spell_cursor, c.spell_after);
    EXPECT_EQ(st.mode, c.mode_after);
  }
}

// The hero's record says what may be learned where: the spell with condition 0 in places 0 and 5
// of list 2, and with condition 4 in list 3. trylearn fills the places whose condition equals its
// last argument and returns 1 if it filled one. A second call finds them taken and returns 0.
TEST_F(SpellsScreen, TrylearnFillsEveryMatchingEmptyPlace) {
  ann.spell(2, 0, REVIVE + 1, 0).spell(2, 5, REVIVE + 1, 0).spell(3, 0, REVIVE + 1, 4);
  // The record has to be written again, since the one from the constructor has none of these
  // places.
  write_hero_records({ann});
  EXPECT_EQ(trylearn(0, REVIVE + 1, 0), 1);
  EXPECT_EQ(spell_lists[0][2][0], REVIVE + 1);
  EXPECT_EQ(spell_lists[0][2][5], REVIVE + 1) << "the same spell twice with the same condition";
  EXPECT_EQ(spell_lists[0][3][0], 0) << "another condition";
  EXPECT_EQ(trylearn(0, REVIVE + 1, 0), 0) << "known already";
  // The capture starts before the call on the empty slot, as it is that call which logs the
  // message.
  LogCapture log;
  EXPECT_EQ(trylearn(1, REVIVE + 1, 0), 0);
  EXPECT_TRUE(log.contains("trylearn fail on empty party slot 1"));
}

// A result of -1 means the attack was applied, and 0 that it was refused. Without spread only the
// chosen slot counts, and a cure on the dead hero in slot 1 does nothing. With spread it reaches
// every hero who may take it, and a target who may not is moved on, here from 1 to 2.
TEST_F(SpellsScreen, AnAttackOnThePartyGoesToWhoMayTakeIt) {
  join(1, 1, "Bo", 0);  // dead
  join(2, 1, "Cy");
  struct Case {
    const char* name;
    int attack, target, spread;
    int result;
    std::vector<bool> applied;  // slots 0-2
    int target_after;
  } cases[] = {
      {"one living target", CURE, 2, 0, -1, {false, false, true}, 2},
      {"a dead hero cannot take a cure", CURE, 1, 0, 0, {false, false, false}, 1},
      {"spread: every living hero", CURE, 0, 2, -1, {true, false, true}, 0},
      {"spread: the cursor on a dead hero moves on", CURE, 1, 2, -1, {true, false, true}, 2},
      {"the dead only", REVIVE, 1, 0, -1, {false, true, false}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The party joins again for each case, with the hero in slot 1 dead, so hit points changed by
    // one attack don't decide who may take the next.
    for (int s = 0; s < 3; ++s) join(s, 1, "", s == 1 ? 0 : 10);
    // The call may move the target, so it gets a copy and the case keeps its starting value.
    int target = c.target;
    EXPECT_EQ(use_attack_on_party(c.attack, target, -1, c.spread), c.result);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(hit_applied(s), c.applied[static_cast<size_t>(s)]) << s;
    EXPECT_EQ(target, c.target_after);
  }
}

}  // namespace
