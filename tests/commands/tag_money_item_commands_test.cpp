// Tags, money, items and inventory slots changed and read by assembled
// scripts, checked in the game's own state (tags, gold, inventory, party),
// at the bounds of each: tags 0..2047, money 0..2,000,000,000, stacks of 99.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "data/general_data.h"
#include "data/npcs.h"
#include "data/tags.h"
#include "game/world/inventory.h"
#include "game/world/party.h"
#include "game/world/tag_caches.h"
#include "menus/menu_services.h"
#include "tests/commands/world_command_fixture.h"
#include "game/world/money.h"

namespace {

// An empty error text becomes an empty list, so comparing it with the reported errors proves that
// nothing was reported. Any other text becomes a list of one, which fails on a missing, different
// or second message.
std::vector<std::string> errors_of(const std::string& error) {
  return *error.c_str() ? std::vector<std::string>{error} : std::vector<std::string>{};
}

using TagCommands = WorldCommandTest;

// A positive condition holds while its tag is set and a negative one while the tag is clear. With
// tags 5 and 2047 set, 5 gives 1 and -5 gives 0, while -6 gives 1 because tag 6 is clear. The
// bounds apply to the size of the number, so 2048 and -2048 are both refused, with result 0 and a
// message that keeps the sign.
TEST_F(TagCommands, CheckTagReadsConditionsAndRefusesTagsPastTheSet) {
  struct Case {
    int condition, result;
    const char* error;
  };
  const Case cases[] = {
      {5, 1, ""},     {-5, 0, ""},    {6, 0, ""},     {-6, 1, ""},
      {0, 1, ""},     // no condition holds, as for NPCs, doors and menu items
      {1, 0, ""},     {-1, 1, ""},    {2047, 1, ""},  {-2047, 0, ""},
      {2048, 0, "Scripterr(4): checktag: invalid tag 2048"},
      {-2048, 0, "Scripterr(4): checktag: invalid tag -2048"},
      {INT_MIN, 0, "Scripterr(4): checktag: invalid tag -2147483648"},
  };
  set_tag(5, true);
  set_tag(2047, true);
  int id = 1;
  for (const Case& c : cases) {
    // The value -99 is no possible result here, so a command that assigns nothing cannot pass for
    // one that returned 0.
    script_globals[1] = -99;
    run_statement(id++, "(set g1 (cmd 12 " + std::to_string(c.condition) + "))");
    EXPECT_EQ(script_globals[1], c.result) << c.condition;
    EXPECT_EQ(script_errors(), errors_of(c.error)) << c.condition;
  }
  // A refused tag must be stopped before its bit is looked up; a lookup past the set would leave
  // this text in the log.
  EXPECT_FALSE(log.contains("readbit overflow"));
}

// Two kinds of tag are left unchanged. Tags 0, 1 and 2000 to 2047 belong to the set but are
// skipped silently, whereas 2048 and -5 lie outside it and are reported.
TEST_F(TagCommands, SetTagChangesTags2To1999Only) {
  struct Case {
    int tag, value;
    bool set_after;  // a value 0 clears the tag, set beforehand
    const char* error;
  };
  const Case cases[] = {
      {2, 5, true, ""},  {2, 0, false, ""},  {1999, 1, true, ""},
      {1, 1, false, ""},  {0, 1, false, ""},  {2000, 1, false, ""},  {2047, 1, false, ""},
      {2048, 1, false, "Scripterr(4): settag: invalid tag 2048"},
      {-5, 1, false, "Scripterr(4): settag: invalid tag -5"},
  };
  int id = 1;
  for (const Case& c : cases) {
    tags_reset();
    // Clearing a tag that is already clear would prove nothing, so the tag is set first. The reset
    // before it makes a set bit attributable to this case alone.
    if (c.value == 0) set_tag(c.tag, true);
    run_statement(id++, "(cmd 13 " + std::to_string(c.tag) + " " + std::to_string(c.value) + ")");
    // Only the tag itself, and only when it ends up set: nothing else in the set changes.
    EXPECT_EQ(std::any_of(std::begin(tag_bits), std::end(tag_bits), [](int w) { return w != 0; }), c.set_after)
        << c.tag;
    // The scan above shows that some bit is set; reading the tag back shows that it is the
    // requested one.
    if (c.set_after) {
      EXPECT_EQ(tag_is_set(c.tag), 1) << c.tag;
    }
    EXPECT_EQ(script_errors(), errors_of(c.error)) << c.tag;
  }
}

// An NPC shown only while tag 7 is set appears and goes as a script sets and clears it.
TEST_F(TagCommands, SetTagShowsAndHidesNpcsByTheirTags) {
  npc_defs[0].tag_condition1 = 7;
  npc_instances[0].id = -1;  // hidden: tag 7 is clear
  // Nothing else runs between the statement and the check, so the command itself has to bring the
  // NPCs up to date with the changed tag.
  run_statement(1, "(cmd 13 7 1)");
  EXPECT_EQ(npc_instances[0].id, 1);
  run_statement(2, "(cmd 13 7 0)");
  EXPECT_EQ(npc_instances[0].id, -1);
}

using MoneyCommands = WorldCommandTest;

// Sums have to be held wider than an int before they are limited: 2,000,000,000 + 2,147,483,647
// does not fit, nor does 5 minus the smallest int, and both must end at the most. Paying is all or
// nothing: 50 out of 50 gives -1 and leaves 0, while 51 gives 0 and takes nothing. Setting a
// negative amount is ignored instead of being raised to 0.
TEST_F(MoneyCommands, MoneyStaysWithin0To2000000000) {
  constexpr int MOST = 2000000000;
  struct Case {
    const char* what;
    int gold_before;
    std::string statement;
    int gold_after, result;
  };
  const Case cases[] = {
      {"getmoney", 50, "(cmd 20 100)", 150, 0},
      {"getmoney of a negative amount stops at 0", 50, "(cmd 20 -100)", 0, 0},
      {"getmoney past the most", MOST - 5, "(cmd 20 10)", MOST, 0},
      {"getmoney of the largest int", MOST, "(cmd 20 2147483647)", MOST, 0},
      {"losemoney", 50, "(cmd 21 30)", 20, 0},
      {"losemoney of more than there is", 50, "(cmd 21 80)", 0, 0},
      {"losemoney of a negative amount", MOST - 5, "(cmd 21 -10)", MOST, 0},
      {"losemoney of the smallest int", 5, "(cmd 21 -2147483648)", MOST, 0},
      {"paymoney of exactly all", 50, "(cmd 22 50)", 0, -1},
      {"paymoney of one more", 50, "(cmd 22 51)", 50, 0},
      {"paymoney of a negative amount", MOST, "(cmd 22 -10)", MOST, -1},
      {"partymoney", 1234, "(cmd 249)", 1234, 1234},
      {"setmoney", 50, "(cmd 250 7)", 7, 0},
      {"setmoney 0", 50, "(cmd 250 0)", 0, 0},
      {"setmoney of a negative amount", 50, "(cmd 250 -1)", 50, 0},
      {"setmoney past the most", 50, "(cmd 250 2147483647)", MOST, 0},
  };
  int id = 1;
  for (const Case& c : cases) {
    gold = c.gold_before;
    // Storing the result in g1 also checks the commands that only change the gold: they must hand
    // back 0.
    run_statement(id++, "(set g1 " + c.statement + ")");
    EXPECT_EQ(gold, c.gold_after) << c.what;
    EXPECT_EQ(script_globals[1], c.result) << c.what;
    EXPECT_TRUE(script_errors().empty()) << c.what;
  }
}

// A compiled script written word by word (16-bit, header 4, no locals): the
// root "do" holds command 20 (getmoney) whose one argument is the number 500.
TEST_F(MoneyCommands, AHandWrittenGetMoney) {
  // Argument positions count words from the root, which follows the 4-byte header and so starts at
  // the third word. The root's 4 leads to the word 6 that opens the command, and the command's 8
  // leads to the 1 that opens the number 500. Inserting a word means adjusting these positions.
  script_bytes(1, words_to_bytes({4, 0, /* do */ 2, 0, 1, 4, /* getmoney */ 6, 20, 1, 8, /* 500 */ 1, 500, 0}));
  gold = 1;
  ASSERT_TRUE(run(1));
  EXPECT_EQ(gold, 501);
  EXPECT_EQ(script_errors(), std::vector<std::string>{});
}

// Item records by hand: 100 words each; item 1 a sword (equipment slot 1, worn
// by hero 2 only: bit 2 of word 66), the others nameless.
void write_items(const std::string& path) {
  // Item n's record starts at word 100 * n, so item 1 starts at word 100. Records left at zero
  // have a name length of 0.
  std::vector<int> words(6 * 100, 0);
  const std::string name = "Sword";
  // The name is stored as its length followed by one character per word: 5 in word 100, then the
  // letters in words 101 to 105.
  words[100] = static_cast<int>(name.size());
  for (size_t k = 0; k < name.size(); ++k) words[101 + k] = name[k];
  words[100 + 49] = 1;
  words[100 + 66] = 1 << 2;
  write_file(path, words_to_bytes(words));
}

class ItemCommands : public WorldCommandTest {
 protected:
  ItemCommands() {
    // The last item is 5, which makes 6 the first number the commands must refuse.
    gen[GEN_LAST_ITEM] = 5;  // items 0..5
    write_items(dir.file("game.itm"));
  }
  // An unused slot counts as 0 whatever number is left in it.
  int slot_count(int slot) const { return inventory[slot].used ? inventory[slot].num : 0; }
};

// The cases share one inventory, so their order matters: each starts from what the previous one
// left. Getting 150 fills slot 0 with 99 and puts 51 in slot 1. Deleting 100 takes those 99 and
// one more, leaving 50 in slot 1, which does not move down. Tag 20 stays set until the last piece
// is gone.
TEST_F(ItemCommands, GetAndDeleteItemsByStacksOf99AndTheirTags) {
  set_item_tag(2, ITEM_TAG_IN_INVENTORY, 20);
  struct Case {
    std::string statement;
    std::vector<int> counts;  // slots 0..2 after it
    int tag;                  // tag 20 after it
    const char* error;
  };
  const Case cases[] = {
      {"(cmd 17 2 150)", {99, 51, 0}, 1, ""},
      {"(cmd 17 2 0)", {99, 51, 0}, 1, ""},
      {"(cmd 17 6 1)", {99, 51, 0}, 1, "Scripterr(4): getitem: invalid item ID 6"},
      {"(cmd 17 -1 1)", {99, 51, 0}, 1, "Scripterr(4): getitem: invalid item ID -1"},
      {"(cmd 18 2 100)", {0, 50, 0}, 1, ""},
      {"(cmd 18 2 -4)", {0, 50, 0}, 1, ""},
      {"(cmd 18 6 1)", {0, 50, 0}, 1, "Scripterr(4): deleteitem: invalid item ID 6"},
      {"(cmd 18 2 1000)", {0, 0, 0}, 0, ""},
  };
  int id = 1;
  for (const Case& c : cases) {
    run_statement(id++, c.statement);
    EXPECT_EQ((std::vector<int>{slot_count(0), slot_count(1), slot_count(2)}), c.counts) << c.statement;
    EXPECT_EQ(tag_is_set(20), c.tag) << c.statement;
    EXPECT_EQ(script_errors(), errors_of(c.error)) << c.statement;
  }
}

TEST_F(ItemCommands, InventoryCountsAnItemOverAllSlots) {
  // This call takes the item number plus one, while the slot below holds the plain number 2. The
  // 120 pieces and the 4 in the last slot add up to 124.
  add_items(3, 120);  // item 2
  inventory[599] = {-1, 2, 4};
  struct Case {
    int item, result;
    const char* error;
  };
  const Case cases[] = {{2, 124, ""}, {0, 0, ""}, {6, 0, "Scripterr(4): inventory: invalid item ID 6"}};
  int id = 1;
  for (const Case& c : cases) {
    run_statement(id++, "(set g1 (cmd 82 " + std::to_string(c.item) + "))");
    EXPECT_EQ(script_globals[1], c.result) << c.item;
    EXPECT_EQ(script_errors(), errors_of(c.error)) << c.item;
  }
}

TEST_F(ItemCommands, EquipWhereAndCheckEquipment) {
  // Party slots hold the hero number plus one, with 0 for an empty slot; worn equipment is stored
  // the same way, so 2 below means item 1.
  party_slots[0] = 3;  // hero 2 may wear the sword
  party_slots[1] = 1;  // hero 0 may not
  hero_equipment[0][0] = 2;  // the sword
  hero_equipment[0][4] = 0;
  hero_equipment[40][2] = 5;
  struct Case {
    std::string statement;
    int result;
    const char* error;
  };
  // Command 91 limits the equipment slot to 1..5 and then subtracts one for the index. That order
  // matters for the lowest int, from which one cannot be subtracted. An empty place stores 0 and
  // so reads as -1. A bad party slot is refused, not limited. With both arguments bad, only the
  // item is reported.
  const Case cases[] = {
      {"(cmd 60 0 1)", 1, ""},
      {"(cmd 60 1 1)", 0, ""},
      {"(cmd 60 2 1)", 0, ""},  // an empty slot
      {"(cmd 60 0 3)", 0, ""},  // not equipment
      {"(cmd 60 41 1)", 0, "Scripterr(4): equipwhere: invalid hero party slot 41"},
      {"(cmd 60 41 6)", 0, "Scripterr(4): equipwhere: invalid item ID 6"},  // the item first
      {"(cmd 91 0 1)", 1, ""},
      {"(cmd 91 0 0)", 1, ""},   // equipment slot 0 reads slot 1
      {"(cmd 91 0 9)", -1, ""},  // 9 reads slot 5, empty
      {"(cmd 91 0 -2147483648)", 1, ""},  // the lowest number reads slot 1 too, without overflowing
      {"(cmd 91 40 3)", 4, ""},
      {"(cmd 91 41 1)", 0, "Scripterr(4): checkequipment: invalid hero party slot 41"},
      {"(cmd 91 -1 1)", 0, "Scripterr(4): checkequipment: invalid hero party slot -1"},
  };
  int id = 1;
  for (const Case& c : cases) {
    script_globals[1] = -99;
    run_statement(id++, "(set g1 " + c.statement + ")");
    EXPECT_EQ(script_globals[1], c.result) << c.statement;
    EXPECT_EQ(script_errors(), errors_of(c.error)) << c.statement;
  }
}

TEST_F(ItemCommands, ReadingSlots) {
  inventory[0] = {-1, 4, 7};
  inventory[599] = {-1, 1, 99};
  struct Case {
    std::string statement;
    int result;
    const char* error;
  };
  // An empty slot reads as item -1, because 0 is a real item, and as count 0. A refused slot
  // number returns 0 as well, so only the message tells it from item 0.
  const Case cases[] = {
      {"(cmd 440 0)", 4, ""},    {"(cmd 442 0)", 7, ""},     {"(cmd 440 1)", -1, ""},
      {"(cmd 442 1)", 0, ""},    {"(cmd 440 599)", 1, ""},   {"(cmd 442 599)", 99, ""},
      {"(cmd 440 600)", 0, "Scripterr(4): cmd440: invalid item slot 600"},
      {"(cmd 442 -1)", 0, "Scripterr(4): cmd442: invalid item slot -1"},
  };
  int id = 1;
  for (const Case& c : cases) {
    run_statement(id++, "(set g1 " + c.statement + ")");
    EXPECT_EQ(script_globals[1], c.result) << c.statement;
    EXPECT_EQ(script_errors(), errors_of(c.error)) << c.statement;
  }
}

// The slot as the game keeps it, with its display text.
struct Slot {
  // The used field is -1 for a filled slot and 0 for an empty one, as in the inventory itself.
  int used, item, num;
  bool operator==(const Slot&) const = default;
};
// Test failures print slots through this operator. It has to stay in the namespace of Slot, or the
// test library will not find it.
std::ostream& operator<<(std::ostream& os, const Slot& s) {
  return os << "{" << s.used << ", " << s.item << ", " << s.num << "}";
}

// Each case begins with a wrong text and cleared tags, so a correct text and tag 30 afterwards can
// only come from the command. This covers refusals too: setting count 100 leaves item 1 with its 7
// pieces, yet the text becomes "Sword" and the tag is set.
TEST_F(ItemCommands, WritingSlotsRefreshesTheirTextAndTagsWhateverHappens) {
  set_item_tag(1, ITEM_TAG_HAVE, 30);
  struct Case {
    const char* what;
    Slot before;
    std::string statement;
    Slot after;
    const char* error;
  };
  const Case cases[] = {
      {"441 puts an item into an empty slot", {0, 0, 0}, "(cmd 441 3 1)", {-1, 1, 1}, ""},
      {"441 keeps the count", {-1, 4, 7}, "(cmd 441 3 1)", {-1, 1, 7}, ""},
      {"441 -1 empties", {-1, 1, 7}, "(cmd 441 3 -1)", {0, 0, 0}, ""},
      {"441 of a bad item", {-1, 1, 7}, "(cmd 441 3 6)", {-1, 1, 7}, "Scripterr(4): cmd441: invalid item ID 6"},
      {"443 sets the count", {-1, 1, 7}, "(cmd 443 3 99)", {-1, 1, 99}, ""},
      {"443 0 empties", {-1, 1, 7}, "(cmd 443 3 0)", {0, 0, 0}, ""},
      {"443 of 100", {-1, 1, 7}, "(cmd 443 3 100)", {-1, 1, 7}, "Scripterr(4): cmd443: invalid count 100"},
      {"443 of -1", {-1, 1, 7}, "(cmd 443 3 -1)", {-1, 1, 7}, "Scripterr(4): cmd443: invalid count -1"},
      {"443 on an empty slot", {0, 0, 0}, "(cmd 443 3 5)", {0, 0, 0},
       "Scripterr(4): set item count in slot: can't set count for empty slot 3"},
  };
  int id = 1;
  for (const Case& c : cases) {
    inventory[3].used = c.before.used;
    inventory[3].item_id = c.before.item;
    inventory[3].num = c.before.num;
    inventory[3].text = "stale";
    tags_reset();
    run_statement(id++, c.statement);
    const InventoryEntry& e = inventory[3];
    EXPECT_EQ((Slot{e.used, e.item_id, e.num}), c.after) << c.what;
    EXPECT_EQ(script_errors(), errors_of(c.error)) << c.what;
    // A filled slot is compared by the first five characters, the length of "Sword", which leaves
    // the count out. An empty slot must hold exactly 11 spaces.
    std::string text = e.used ? e.text.substr(0, 5) : e.text;
    EXPECT_EQ(text, e.used && e.item_id == 1 ? "Sword" : e.used ? "     " : std::string(11, ' ')) << c.what;
    EXPECT_EQ(tag_is_set(30), e.used && e.item_id == 1 ? 1 : 0) << c.what;
  }
  // Slot 600 is one past the last, so there is no entry to compare and only the message is
  // checked.
  run_statement(id, "(cmd 441 600 1)");
  EXPECT_EQ(script_errors(), errors_of("Scripterr(4): cmd441: invalid item slot 600"));
}

}  // namespace
