// The commands that make a script wait (whether each waits, and with what
// argument the runner then tests), noop, and the suspend switches of
// general-data word 44, run by assembled scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "data/general_data.h"
#include "game/world/caterpillar.h"
#include "game/world/party.h"
#include "tests/commands/world_command_fixture.h"

namespace {

using WaitCommands = WorldCommandTest;

TEST_F(WaitCommands, WhichArgumentsMakeTheScriptWait) {
  struct Case {
    int id;
    const char* args;
    bool waits;
  };
  const Case cases[] = {
      {1, "5", true},    {1, "1", true},     {1, "0", false},    {1, "-3", false},   {2, "", true},
      {3, "0", true},    {3, "1", true},     {3, "2", false},    {3, "-1", false},   {3, "4", false},
      {4, "99", true},   {4, "-300", true},  {4, "100", false},  {4, "-301", false}, {9, "4", true},
      {42, "", true},    {59, "", true},     {244, "57", true},
  };
  // Two heroes, in slots 1 and 3: ranks 0 and 1 exist, rank 2 does not.
  party_slots[1] = 1;
  party_slots[3] = 2;
  int script = 1;
  for (const Case& c : cases) {
    std::string statement = "(cmd " + std::to_string(c.id) + " " + c.args + ")";
    run_statement(script++, statement);
    EXPECT_EQ(waiting(), c.waits) << statement;
    EXPECT_TRUE(script_errors().empty()) << statement;
    if (c.waits) {
      EXPECT_EQ(script_instances[current_script_index].saved_id, c.id) << "the wait kind: " << statement;
    }
    kill_all_scripts();
  }
}

TEST_F(WaitCommands, TheWaitArgumentIsTheCommandsFirstArgument) {
  run_statement(1, "(cmd 1 (add 2 3))");
  ASSERT_TRUE(waiting());
  EXPECT_EQ(script_instances[current_script_index].wait_argument, 5);
  // The runner counts it down: the statement after it runs at the fifth tick's test.
  for (int tick = 1; tick <= 4; ++tick) interpret_scripts();
  EXPECT_TRUE(waiting());
  interpret_scripts();
  EXPECT_FALSE(waiting());
}

TEST_F(WaitCommands, WaitForTextboxDoesNotWaitWhileTheBoxAdvanceIsSuspended) {
  gen[GEN_SUSPEND_BITS] = 1 << SUSPEND_BOX_ADVANCE;
  run_statement(1, "(cmd 59)");
  EXPECT_FALSE(waiting());
}

TEST_F(WaitCommands, NoopReportsAtLevelOne) {
  run_statement(1, "(cmd 0)");
  EXPECT_FALSE(waiting());
  EXPECT_EQ(script_errors(), std::vector<std::string>{"Scripterr(1): encountered clean noop"});
}

using SuspendSwitches = WorldCommandTest;

TEST_F(SuspendSwitches, EachSetsOrClearsItsBitAndNoOther) {
  struct Case {
    int id, bit;
    bool set;
  };
  const Case cases[] = {
      {5, 0, true},   {7, 0, false},   {6, 1, true},   {8, 1, false},   {47, 2, true},  {48, 2, false},
      {49, 3, true},  {51, 3, false},  {50, 4, true},  {95, 4, false},  {57, 5, true},  {58, 5, false},
      {118, 5, true}, {119, 5, false}, {62, 6, true},  {168, 6, true},  {84, 7, true},  {85, 7, false},
      {27, 8, true},  {65, 8, false},  {256, 9, true}, {257, 9, false},
  };
  constexpr int ALL = 0x3FF;
  int id = 1;
  for (const Case& c : cases) {
    gen[GEN_SUSPEND_BITS] = c.set ? 0 : ALL;
    run_statement(id++, "(cmd " + std::to_string(c.id) + ")");
    EXPECT_EQ(gen[GEN_SUSPEND_BITS], c.set ? 1 << c.bit : ALL & ~(1 << c.bit)) << "command " << c.id;
    EXPECT_FALSE(waiting()) << c.id;
  }
  EXPECT_TRUE(script_errors().empty());
}

// Resuming the caterpillar spreads the heroes along the trail again; suspending it does not.
TEST_F(SuspendSwitches, ResumingTheCaterpillarRebuildsTheTrail) {
  struct Case {
    const char* command;
    bool resumes;
  };
  int id = 1;
  for (Case c : {Case{"(cmd 57)", false}, Case{"(cmd 118)", false}, Case{"(cmd 58)", true}, Case{"(cmd 119)", true}}) {
    const char* command = c.command;
    std::fill(std::begin(caterpillar_x), std::end(caterpillar_x), 0);
    caterpillar_x[5] = 100;  // rank 1 stands five tiles right of the leader
    run_statement(id++, command);
    if (c.resumes) {
      EXPECT_GT(caterpillar_x[2], 0) << command;
      EXPECT_LT(caterpillar_x[2], 100) << command;
    } else {
      EXPECT_EQ(caterpillar_x[2], 0) << command;
    }
  }
}

}  // namespace
