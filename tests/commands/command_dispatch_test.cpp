// Command ids and their names, the dispatcher each id reaches, and the shared
// refusal of bad command arguments.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "data/general_data.h"
#include "data/menus.h"
#include "script/script_args.h"
#include "script/commands/command_families.h"
#include "script/commands/menu_slots.h"
#include "menus/menu_stack.h"
#include "script/script_commands.h"
#include "tests/support/script_fixture.h"

namespace {

using CommandNames = ScriptTest;

// "commands.bin" from hand-written words: the table at byte 6, records after it.
void write_commands_bin(const std::string& folder, int format, const std::vector<std::string>& names) {
  std::vector<uint8_t> b;
  // Appends a 16-bit word, low byte first, whatever the byte order of the machine.
  auto word = [&b](int w) {
    b.push_back(w & 0xFF);
    b.push_back((w >> 8) & 0xFF);
  };
  int count = static_cast<int>(names.size());
  word(6);
  word(format);
  word(count);
  // The first record follows the three header words and one table word per name: with 13 names it
  // starts at 6 + 26 = 32.
  int record = 6 + 2 * count;
  for (const std::string& n : names) {
    // An offset of 0 marks a command without a record, for which the built-in name is used.
    word(n.empty() ? 0 : record);
    // A record is two words and then the letters, so after "say" at 32 the next one starts at 32 +
    // 4 + 3 = 39.
    if (!n.empty()) record += 4 + static_cast<int>(n.size());
  }
  // The records have to go out in the same order as the offsets above were counted, with the same
  // names skipped.
  for (const std::string& n : names) {
    if (n.empty()) continue;
    word(0);
    word(static_cast<int>(n.size()));
    b.insert(b.end(), n.begin(), n.end());
  }
  std::ofstream(folder + "/commands.bin", std::ios::binary).write(reinterpret_cast<char*>(b.data()), b.size());
}

TEST_F(CommandNames, BuiltInNamesAndTheFallback) {
  EXPECT_EQ(command_name(0), "noop");
  EXPECT_EQ(command_name(11), "showtextbox");
  EXPECT_EQ(command_name(437), "lookupslice");
  EXPECT_EQ(command_name(14), "cmd14");
  // An id can have a dispatcher and still no built-in name: 438 is listed under GAME below, but is
  // named from its number.
  EXPECT_EQ(command_name(438), "cmd438");
  EXPECT_EQ(command_name(-3), "cmd-3");
}

TEST_F(CommandNames, TheFileWinsAndIsCutAt50) {
  // Thirteen entries cover ids 0 to 12, which makes 13 the first id the file knows nothing about.
  std::vector<std::string> names(13);
  names[11] = "say";
  names[12] = std::string(60, 'x');
  write_commands_bin(dir.path(), 0, names);
  EXPECT_EQ(command_name(11), "say");
  EXPECT_EQ(command_name(12), std::string(50, 'x'));
  EXPECT_EQ(command_name(10), "walkhero") << "no record: the built-in name";
  EXPECT_EQ(command_name(13), "settag") << "beyond the file's count";
}

TEST_F(CommandNames, APositiveFormatIsNotRead) {
  // The same name at the same id wins when the format is 0, so the format word alone makes the
  // difference here.
  std::vector<std::string> names(12);
  names[11] = "say";
  write_commands_bin(dir.path(), 1, names);
  EXPECT_EQ(command_name(11), "showtextbox");
}

TEST_F(CommandNames, ATruncatedFileFallsBack) {
  // A header that promises 64 names with its table at byte 6, where the file ends. The length is
  // given outright because the bytes contain zeros.
  std::ofstream(dir.path() + "/commands.bin", std::ios::binary).write("\x06\x00\x00\x00\x40\x00", 6);
  EXPECT_EQ(command_name(11), "showtextbox");
}

// The owner of each id as listed; every id must reach exactly that dispatcher.
enum Owner { NONE, GAME, NPC, COMMON, POSITION, HERO };

// The lists are tried in order and COMMON takes what is left of 0 to 448, apart from the four ids
// that belong to nobody. An id of another family therefore has to be listed above that line, or it
// is expected in COMMON.
Owner expected_owner(int id) {
  auto in = [id](std::initializer_list<int> ids) {
    for (int i : ids)
      if (i == id) return true;
    return false;
  };
  // Both ends belong to the range.
  auto between = [id](int a, int b) { return id >= a && id <= b; };
  if (in({11, 37, 61, 63, 73, 86, 144, 151, 153, 155, 174, 210, 234, 267, 320, 432, 438}) || between(15, 16) ||
      between(23, 24) || between(32, 35) || between(55, 56) || between(77, 80) || between(97, 100) ||
      between(166, 167) || between(169, 170) || between(245, 248) || between(253, 255) || between(258, 259) ||
      between(274, 306))
    return GAME;
  if (in({26, 39, 52, 54, 88, 101, 117, 165, 177, 182}) || between(45, 46) || between(120, 126) ||
      between(192, 194))
    return NPC;
  if (between(135, 143) || between(147, 148) || between(159, 164) || between(178, 179)) return POSITION;
  if (in({64, 83, 89, 150, 152, 154, 445}) || between(66, 69) || between(110, 113) || between(157, 158) ||
      between(183, 186) || between(269, 272) || between(449, 450))
    return HERO;
  if (between(0, 448) && !in({14, 36, 149, 156})) return COMMON;
  return NONE;
}

TEST_F(CommandNames, EveryIdReachesExactlyItsDispatcher) {
  error_suppression_level = 999;
  int common = 0;
  for (int id = -2; id <= 520; id++) {
    log.clear();
    // The five dispatchers are asked directly, and the asking goes on after one accepts, so an id
    // claimed twice shows up as two owners.
    std::vector<Owner> took;
    if (perform_game_command(id)) took.push_back(GAME);
    if (npc_commands(id)) took.push_back(NPC);
    if (common_commands(id)) took.push_back(COMMON);
    if (position_commands(id)) took.push_back(POSITION);
    if (hero_commands(id)) took.push_back(HERO);
    Owner want = expected_owner(id);
    if (want == NONE)
      EXPECT_TRUE(took.empty()) << "id " << id;
    else
      EXPECT_EQ(took, std::vector<Owner>{want}) << "id " << id;
    if (want == COMMON) common++;

    // Through the chain (as start-up installs it): an id no dispatcher owns does nothing and gives 0
    // (the owned ids are performed: what they do is their families' tests).
    if (want != NONE) continue;
    log.clear();
    // A leftover value that must be replaced: 0 afterwards means that the result was cleared and
    // not just left as it was.
    script_result = 7;
    set_command_performer(perform_command);
    game_commands(id);
    set_command_performer(nullptr);
    if (want == NONE || log.contains("unsupported command")) {
      EXPECT_EQ(script_result, 0) << "id " << id;
    }
    EXPECT_TRUE(script_errors().empty()) << "id " << id;
  }
  // COMMON is the remainder of the other lists, so its total pins down how many ids fall through
  // to it.
  EXPECT_EQ(common, 298);
}

using ArgumentChecks = ScriptTest;

// check is a plain function pointer, so the lambdas in the table cannot capture and write their
// arguments out as constants.
struct CheckCase {
  const char* what;
  bool (*check)();
  const char* message;  // "" when accepted
};

TEST_F(ArgumentChecks, BadArgumentsAreRefusedWithTheExactMessage) {
  error_suppression_level = 999;
  int node[2] = {6, 17};  // getitem
  // The messages start with the name of the command this node stands for. It points at a local
  // array, so it has to be cleared before the test returns.
  current_script_node = node;
  interpreter_active = -1;
  gen[GEN_LAST_ITEM] = 10;
  gen[GEN_LAST_FORMATION] = 5;
  // A size of 0 stands for the default inventory, whose last slot is 599 as the first rows show.
  gen[GEN_INVENTORY_SIZE] = 0;
  // Two open menus, the top one with three items.
  add_menu(-1, false);
  add_menu(-1, false);
  // Menu handles count from 0, so this is the top menu, with items 0 to 2.
  for (int i = 0; i < 3; ++i) append_menu_item(menu_stack[1], "", MI_CAPTION, 0);
  // Each refusal is checked at its edge, with the last good value beside the first bad one for
  // most ranges. The second argument of valid_hero_party_slot is the lowest slot allowed. Where an
  // item or slot belongs to something else, the owner is checked first: item 0 of menu 5 is
  // reported as a bad menu, and as that alone.
  const CheckCase cases[] = {
      {"slot 599 of the default inventory", [] { return valid_item_slot(599); }, ""},
      {"slot 600", [] { return valid_item_slot(600); }, "getitem: invalid item slot 600"},
      {"slot -1", [] { return valid_item_slot(-1); }, "getitem: invalid item slot -1"},
      {"last item", [] { return valid_item_id(10); }, ""},
      {"item past the last", [] { return valid_item_id(11); }, "getitem: invalid item ID 11"},
      {"party slot 40", [] { return valid_hero_party_slot(40, 0); }, ""},
      {"party slot 41", [] { return valid_hero_party_slot(41, 0); }, "getitem: invalid hero party slot 41"},
      {"party slot below the minimum", [] { return valid_hero_party_slot(0, 1); },
       "getitem: invalid hero party slot 0"},
      {"top menu", [] { return valid_menu_slot(1); }, ""},
      {"menu above the top", [] { return valid_menu_slot(2); }, "getitem: invalid menu handle 2"},
      {"last item of a menu", [] { return valid_menu_item_slot(1, 2); }, ""},
      {"item past a menu's last", [] { return valid_menu_item_slot(1, 3); }, "getitem: invalid menu item handle 3"},
      {"item of a bad menu", [] { return valid_menu_item_slot(5, 0); }, "getitem: invalid menu handle 5"},
      {"string 31", [] { return valid_plotstring_id(31); }, ""},
      {"string 32", [] { return valid_plotstring_id(32); }, "getitem: invalid string ID 32"},
      {"formation past the last", [] { return valid_formation_id(6); }, "getitem: invalid formation ID 6"},
      {"formation slot 7", [] { return valid_formation_slot(5, 7); }, ""},
      {"formation slot 8", [] { return valid_formation_slot(5, 8); }, "getitem: invalid formation slot 8"},
      {"slot of a bad formation", [] { return valid_formation_slot(-1, 0); }, "getitem: invalid formation ID -1"},
  };
  for (const CheckCase& c : cases) {
    log.clear();
    bool accepted = std::string(c.message).empty();
    EXPECT_EQ(c.check(), accepted) << c.what;
    std::vector<std::string> want;
    if (!accepted) want.push_back(std::string("Scripterr(4): ") + c.message);
    // The whole list is compared, so an accepted argument must log no error and a refused one
    // exactly one.
    EXPECT_EQ(script_errors(), want) << c.what;
  }
  current_script_node = nullptr;
  interpreter_active = 0;
}

}  // namespace
