// Globals, save slots, script calls by id, the random seed, the clock and the
// script timers, run by assembled scripts in the game's own state.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/util.h"
#include "game/world/timers.h"
#include "platform/platform.h"
#include "tests/commands/world_command_fixture.h"
#include "tests/support/save_builder.h"

namespace {

std::vector<std::string> errors_of(const std::string& error) {
  return error.empty() ? std::vector<std::string>{} : std::vector<std::string>{error};
}

using GlobalCommands = WorldCommandTest;

TEST_F(GlobalCommands, ReadAndWriteGlobalsWithin0To4095) {
  struct Case {
    std::string statement;
    int g1;
    std::string error;
  };
  // The first row writes and reads the last valid global in one script, with a negative value to
  // show that the sign is kept. Refused reads yield 0. The rows that only write do not assign g1,
  // so they expect the 0 it was given beforehand.
  const Case cases[] = {
      {"(do (cmd 115 4095 -7) (set g1 (cmd 114 4095)))", -7, ""},
      {"(set g1 (cmd 114 4096))", 0, "Scripterr(5): readglobal: Cannot read global 4096. Out of range"},
      {"(set g1 (cmd 114 -1))", 0, "Scripterr(5): readglobal: Cannot read global -1. Out of range"},
      {"(cmd 115 4096 1)", 0, "Scripterr(5): writeglobal: Cannot write global 4096. Out of range"},
      {"(cmd 115 -2147483648 1)", 0,
       "Scripterr(5): writeglobal: Cannot write global -2147483648. Out of range"},
  };
  int id = 1;
  for (const Case& c : cases) {
    script_globals[1] = 0;
    run_statement(id++, c.statement);
    EXPECT_EQ(script_globals[1], c.g1) << c.statement;
    EXPECT_EQ(script_errors(), errors_of(c.error)) << c.statement;
  }
}

// The fixture starts with a save file of two written slots. Scripts count slots from 1 and the
// file from 0, so script slot 1 is file slot 0. The third file slot begins with the word 2 instead
// of 3 and must not count as a game.
class SaveSlotCommands : public WorldCommandTest {
 protected:
  SaveSlotCommands() {
    save_file = dir.file("game.sav");
    // Slot 1 of the scripts (file slot 0) holds a game whose global 7 is
    // 0x12345678 (low half at record B word 5020, high at 6520) and global
    // 2000 is -2 (the pair at record B words 9488 and 9489).
    SaveBuilder()
        .word(0, SaveBuilder::A, 0, 3)
        .word(0, SaveBuilder::B, 5020, 0x5678)
        .word(0, SaveBuilder::B, 6520, 0x1234)
        .word(0, SaveBuilder::B, 9488, 0xFFFE)
        .word(0, SaveBuilder::B, 9489, 0xFFFF)
        .word(2, SaveBuilder::A, 0, 2)
        .write(save_file);
  }
  // Reads one little-endian word straight from the file: slots are 60000 bytes, each made of two
  // records of 30000. Slot 1, record 1, word 5023 is at 60000 + 30000 + 10046 = 100046. Past the
  // end it returns -1, which no stored word can equal.
  int file_word(int file_slot, int record, int word) {
    const std::vector<uint8_t> bytes = read_file(save_file);
    const size_t at = 60000u * file_slot + 30000u * record + 2u * word;
    return at + 1 < bytes.size() ? bytes[at] | bytes[at + 1] << 8 : -1;
  }
};

TEST_F(SaveSlotCommands, SaveSlotUsedOnlyForSlots1To32HoldingAGame) {
  const std::pair<int, int> cases[] = {{1, 1}, {2, 0}, {3, 0}, {0, 0}, {33, 0}, {-1, 0}};
  int id = 1;
  for (auto [slot, used] : cases) {
    run_statement(id++, "(set g1 (cmd 171 " + std::to_string(slot) + "))");
    EXPECT_EQ(script_globals[1], used) << slot;
  }
  // Slot 1 is erased and slot 0 is ignored. Erasing only has to make the slot count as unused; the
  // globals in record B stay in the file.
  run_statement(id++, "(do (cmd 175 1) (cmd 175 0) (set g1 (cmd 171 1)))");
  EXPECT_EQ(script_globals[1], 0);
  EXPECT_EQ(file_word(0, 1, 5020), 0x5678) << "erasing leaves the globals";
}

TEST_F(SaveSlotCommands, ImportGlobalsFromASlot) {
  script_globals[7] = 11;
  // With -1 as the last argument the saved global becomes the command's value, and no live global
  // is overwritten except g1, by the script itself.
  run_statement(1, "(set g1 (cmd 172 1 7 -1))");
  EXPECT_EQ(script_globals[1], 0x12345678) << "one saved global as the value";
  EXPECT_EQ(script_globals[7], 11) << "the live one kept";

  // A reversed range, ids past 4095 and slot 0 are each refused. 5 to 4096 would cover global 7,
  // so even a range only partly out of bounds must import nothing.
  run_statement(2, "(do (set g1 (cmd 172 1 7 6)) (cmd 172 1 4096 4096) (cmd 172 1 5 4096) (cmd 172 0 7 7))");
  EXPECT_EQ(script_globals[7], 11) << "nothing imported";

  // A range includes both its ends. Global 6 is 0 in the file, and 7 is put together from its
  // halves as 0x1234 above 0x5678.
  run_statement(3, "(cmd 172 1 6 7)");
  EXPECT_EQ(script_globals[6], 0);
  EXPECT_EQ(script_globals[7], 0x12345678);

  // Global 100 is absent from the saved values, so its 5 has to give way to 0: a full import also
  // overwrites with zeros.
  script_globals[100] = 5;
  run_statement(4, "(cmd 172 1 -1)");
  EXPECT_EQ(script_globals[7], 0x12345678);
  EXPECT_EQ(script_globals[2000], -2);
  EXPECT_EQ(script_globals[100], 0) << "every global replaced";
}

TEST_F(SaveSlotCommands, ExportGlobalsIntoASlot) {
  script_globals[10] = -2;
  script_globals[4095] = 0x00070008;
  // The last two calls, a reversed range and slot 33, must write nothing.
  run_statement(1, "(do (cmd 173 2 10 10) (cmd 173 2 4095 4095) (cmd 173 2 11 10) (cmd 173 33 10 10))");
  // Low halves of the early globals start at word 5013 and high halves at 6513, so global 10 is at
  // 5023 and 6523. -2 splits into 0xFFFE and 0xFFFF.
  EXPECT_EQ(file_word(1, 1, 5023), 0xFFFE);
  EXPECT_EQ(file_word(1, 1, 6523), 0xFFFF);
  // From global 1025 on, the two halves lie side by side from word 7538, low one first. For 4095
  // that is 7538 + 2 * 3070 = 13678, holding 8, followed by 7.
  EXPECT_EQ(file_word(1, 1, 7538 + 2 * (4095 - 1025)), 8);
  EXPECT_EQ(file_word(1, 1, 7538 + 2 * (4095 - 1025) + 1), 7);
  EXPECT_EQ(file_word(1, 1, 5024), 0);
  EXPECT_EQ(file_word(0, 1, 5020), 0x5678) << "another slot untouched";
}

using ScriptCallCommands = WorldCommandTest;

TEST_F(ScriptCallCommands, RunScriptByIdPassesArgumentsAndReturnsItsValue) {
  scripts("(script 2 two :args 2 (return (add (mul l0 10) l1)))"
          "(script 1 s1 (do (set g1 (cmd 176 2 4 5)) (set g2 (cmd 176 0)) (set g3 (cmd 176 77 1))))");
  ASSERT_TRUE(run(1));
  // Arguments arrive in order as l0 and l1: 4 * 10 + 5 = 45. Swapped they would give 54.
  EXPECT_EQ(script_globals[1], 45);
  EXPECT_EQ(script_globals[2], -1);
  EXPECT_EQ(script_globals[3], -1);
  const std::vector<std::string> errors = script_errors();
  // A failed load may log further lines of its own, so only the first and the last message are
  // pinned. Both failures return -1 and the calling script carries on.
  ASSERT_GE(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Scripterr(6): run script by id failed loading 0");
  EXPECT_EQ(errors.back(), "Scripterr(6): run script by id failed loading 77");
}

TEST_F(ScriptCallCommands, DeathScriptPlayTimeAndClock) {
  gen[GEN_PLAY_DAYS] = 3;
  gen[GEN_PLAY_HOURS] = 23;
  gen[GEN_PLAY_MINUTES] = 59;
  run_statement(1, "(do (cmd 74 12) (set g1 (cmd 92)) (set g2 (cmd 93)) (set g3 (cmd 94)) (set g4 (cmd 228))"
                   " (set g5 (cmd 227)) (set g6 (cmd 226)) (set g7 (cmd 200)) (set g8 (cmd 201)) (set g9 (cmd 202)))");
  EXPECT_EQ(gen[GEN_DEATH_SCRIPT], 12);
  EXPECT_EQ(script_globals[1], 3);
  EXPECT_EQ(script_globals[2], 23);
  EXPECT_EQ(script_globals[3], 59);
  // The date and time come from the running clock, so these are range checks, while the play time
  // above is exact. The last one allows 60 for a leap second.
  EXPECT_GE(script_globals[4], 2000);
  EXPECT_TRUE(script_globals[5] >= 1 && script_globals[5] <= 12);
  EXPECT_TRUE(script_globals[6] >= 1 && script_globals[6] <= 31);
  EXPECT_TRUE(script_globals[7] >= 0 && script_globals[7] <= 23);
  EXPECT_TRUE(script_globals[8] >= 0 && script_globals[8] <= 59);
  EXPECT_TRUE(script_globals[9] >= 0 && script_globals[9] <= 60);
  // A negative script id is stored as 0, replacing the 12 set before.
  run_statement(2, "(cmd 74 -5)");
  EXPECT_EQ(gen[GEN_DEATH_SCRIPT], 0);
}

double clock_seconds = 0;
double test_clock() { return clock_seconds; }

// The counter is the clock's milliseconds, rounded, wrapping within 32 bits.
TEST_F(ScriptCallCommands, MillisecondsWrapWithin32Bits) {
  // 2147483.6485 seconds is 2147483648.5 ms, rounded to 2147483649, and less 2^32 that is
  // -2147483647. 1e12 seconds wraps many times: 10^15 leaves 2764472320, which as a signed number
  // is -1530494976.
  const std::pair<double, int> cases[] = {
      {12.3456, 12346}, {2147483.647, INT_MAX}, {2147483.6485, -2147483647}, {4294967.296, 0}, {1e12, -1530494976},
  };
  plat_set_monotonic_clock(test_clock);
  int id = 1;
  for (auto [seconds, ms] : cases) {
    clock_seconds = seconds;
    run_statement(id++, "(set g1 (cmd 273))");
    EXPECT_EQ(script_globals[1], ms) << seconds;
  }
  // The clock is set for the whole process, so the test's own must be taken out again.
  plat_set_monotonic_clock(nullptr);
}

TEST_F(ScriptCallCommands, SeedRandomRepeatsTheSequence) {
  // The source in use is kept and put back at the end. In between none is installed, so that the
  // draws come from the generator the command seeds.
  const RandomSource kept = random_source_in_use();
  set_random_source(nullptr);
  const std::string draws = "(set g1 (random 0 1000000)) (set g2 (random 0 1000000)) (set g3 (random 0 1000000))";
  run_statement(1, "(do (cmd 108 77) " + draws + ")");
  const std::vector<int> first(script_globals + 1, script_globals + 4);
  // A second seed shows that the numbers really depend on it; a generator that ignored the seed
  // and repeated itself would pass the first comparison alone.
  run_statement(2, "(do (cmd 108 78) " + draws + ")");
  const std::vector<int> other(script_globals + 1, script_globals + 4);
  run_statement(3, "(do (cmd 108 77) " + draws + ")");
  EXPECT_EQ(std::vector<int>(script_globals + 1, script_globals + 4), first);
  EXPECT_NE(other, first);
  set_random_source(kept);
}

using TimerCommands = WorldCommandTest;

TEST_F(TimerCommands, SetTimerAppliesEachArgumentInTurn) {
  // After the timer's number come count, speed, trigger, string and flags, and -1 leaves a field
  // alone.
  run_statement(1, "(cmd 260 0 60 -1 -1 -1 -1)");
  EXPECT_EQ(script_timers[0].count, 60);
  EXPECT_EQ(script_timers[0].speed, 18) << "a fresh timer gets the default speed";
  EXPECT_EQ(script_timers[0].trigger, 0);

  // A timer that has run out keeps its speed as -speed - 1, so 18 becomes -19. Setting it again
  // restores 18 even when every argument is -1, and the count stays as it was.
  script_timers[0].speed = -19;  // ran out at speed 18
  script_timers[0].count = -1;
  run_statement(2, "(cmd 260 0 -1 -1 -1 -1 -1)");
  EXPECT_EQ(script_timers[0].speed, 18);
  EXPECT_EQ(script_timers[0].count, -1);

  // INT_MIN is the hardest speed to give back: negating it first would overflow, yet -INT_MIN - 1
  // is exactly INT_MAX. The speed argument of -5 is not taken over.
  script_timers[1].speed = INT_MIN;
  script_timers[1].ticks = 4;
  run_statement(3, "(cmd 260 1 125 -5 7 3 1)");
  EXPECT_EQ(script_timers[1].speed, INT_MAX) << "given back without overflow";
  EXPECT_EQ(script_timers[1].ticks, 0);
  EXPECT_EQ(script_timers[1].trigger, 7);
  // The string is kept as its id plus one, so 3 becomes 4, and its text is filled in at once: 125
  // seconds are 2 minutes and 05.
  EXPECT_EQ(script_timers[1].plotstring, 4);
  EXPECT_EQ(plotstrings[3].text, " 2: 05");
  EXPECT_EQ(script_timers[1].flags, 1);

  // String 32 is reported but the other fields are still applied. Timers 16 and -1 are skipped
  // silently, which is why just one error is expected.
  run_statement(4, "(do (cmd 260 2 10 5 -2 32 0) (cmd 260 16 10 5 1 1 1) (cmd 260 -1 10 5 1 1 1))");
  EXPECT_EQ(script_timers[2].trigger, -2);
  EXPECT_EQ(script_timers[2].speed, 5);
  EXPECT_EQ(script_timers[2].plotstring, 0) << "only the plot string skipped";
  EXPECT_EQ(script_errors(), std::vector<std::string>{"Scripterr(4): settimer: invalid string ID 32"});
}

TEST_F(TimerCommands, StopReadSuspendResume) {
  script_timers[3].count = 9;
  script_timers[3].speed = 18;
  // The count is read before the timer is stopped. Stopping sets the speed to 0, and the invalid
  // timers 16 and -1 must disturb nothing.
  run_statement(1, "(do (set g1 (cmd 262 3)) (set g2 (cmd 262 16)) (cmd 261 3) (cmd 261 -1) (cmd 415))");
  EXPECT_EQ(script_globals[1], 9);
  EXPECT_EQ(script_globals[2], 0);
  EXPECT_EQ(script_timers[3].speed, 0);
  // Suspending marks every timer, including those that are not running, and resuming clears them
  // all.
  for (const ScriptTimer& t : script_timers) EXPECT_EQ(t.paused, -1);
  run_statement(2, "(cmd 416)");
  for (const ScriptTimer& t : script_timers) EXPECT_EQ(t.paused, 0);
}

}  // namespace
