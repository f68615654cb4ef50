// Starting scripts as instances: start_script's results, the same-id rule,
// the instance and heap bounds, arguments, popscript and trigger numbers.
#include <algorithm>
#include <string>
#include <vector>

#include "data/bitset.h"
#include "data/general_data.h"
#include "tests/support/script_fixture.h"

namespace {

using ScriptInstances = ScriptTest;

// Starts a script in the slot just above the top, the one position start_script accepts. newcall
// is true for a trigger, which suspends the script below and obeys the same-id rule, and false for
// a script call. The result is 1 for started, 0 for an error and 2 when there is nothing to start,
// as for id 0 or a script that is already on top.
int start(int id, bool newcall = true, int table = 0) {
  return start_script(id, current_script_index + 1, newcall, "test", table);
}

TEST_F(ScriptInstances, StartResults) {
  scripts("(script 1 first (do)) (script 2 second :vars 3 (do))");
  EXPECT_EQ(start(0), 2);
  EXPECT_EQ(current_script_index, -1);
  EXPECT_EQ(start(1), 1);
  EXPECT_EQ(current_script_index, 0);
  EXPECT_EQ(script_instances[0].state, SCRIPT_READ);
  // A start writes the heap base of the slot above its own, so that entry is the total in use.
  // Script 1 has no variables and leaves 0; script 2 has three and leaves 3.
  EXPECT_EQ(script_instances[1].heap_base, 0);
  EXPECT_EQ(start(2), 1);
  EXPECT_EQ(script_instances[0].state, -SCRIPT_READ) << "a trigger suspends the script below";
  EXPECT_EQ(script_instances[2].heap_base, 3);
  EXPECT_EQ(start(7), 0);
  EXPECT_EQ(current_script_index, 1);
  EXPECT_EQ(script_errors().back(), "Scripterr(6): Failed to load test script 7 [id 7]");
  // The top is index 1, so only slot 2 is free to start in: 5 would leave a gap and 1 would
  // overwrite a running script.
  EXPECT_EQ(start_script(1, 5, true, "test", 0), 0) << "only the slot above the top";
  EXPECT_EQ(start_script(1, 1, true, "test", 0), 0);
  EXPECT_EQ(current_script_index, 1);
  // users counts the running instances. The two refused starts must not have raised it.
  EXPECT_EQ(load_script(1)->users, 1);
  EXPECT_EQ(load_script(1)->times_started, 1);
}

// A trigger does not start a second copy of the script on top, unless gen[101] bit 10 permits it.
TEST_F(ScriptInstances, SameIdRule) {
  scripts("(script 1 s (do))");
  ASSERT_EQ(start(1), 1);
  EXPECT_EQ(start(1), 2);
  EXPECT_EQ(start(1, false), 1) << "a script call starts it";
  killscripts_and_cache();
  setbit(gen, GEN_OPTION_BITS, OPT_SCRIPT_RECALL, 1);
  ASSERT_EQ(start(1), 1);
  EXPECT_EQ(start(1), 1);
  EXPECT_EQ(current_script_index, 1);
}

TEST_F(ScriptInstances, InstanceAndHeapBounds) {
  scripts("(script 1 s (do)) (script 2 big :vars 256 (do)) (script 3 one :vars 1 (do))");
  // Script 1 has no variables, so the heap stays empty and the instance limit is the one reached.
  for (int i = 0; i < 128; ++i) ASSERT_EQ(start(1, false), 1) << i;
  EXPECT_EQ(current_script_index, 127);
  EXPECT_EQ(start(1, false), 0);
  EXPECT_EQ(script_errors().back(), "Scripterr(6): failed to load test script 1 s, interpreter overloaded");

  kill_all_scripts();
  for (int i = 0; i < 7; ++i) ASSERT_EQ(start(2, false), 1);
  ASSERT_EQ(start(3, false), 1);  // 7 x 256 + 1 = 1793
  // 1793 + 256 > 2048: refused; 1793 + 255 would have fitted.
  EXPECT_EQ(start(2, false), 0);
  EXPECT_EQ(script_errors().back(), "Scripterr(6): failed to load test script 2 big, script heap overflow");
  EXPECT_EQ(current_script_index, 7);
  kill_all_scripts();
  for (int i = 0; i < 8; ++i) ASSERT_EQ(start(2, false), 1) << "8 x 256 = 2048 fits";
  // The entry above the top instance holds the total, here exactly the size of the heap.
  EXPECT_EQ(script_instances[8].heap_base, 2048);
}

TEST_F(ScriptInstances, ArgumentsGoOnlyIntoArgumentSlots) {
  // Header 4: no argument count, so arguments fill the variables.
  scripts("(script 1 two :vars 3 :args 2 (do)) (script 2 nocount :header 4 :vars 2 (do))");
  ASSERT_EQ(start(1), 1);
  // Slots are numbered from 0. Those outside the script's argument count, here -1, 2 and 3, are
  // ignored.
  for (int n : {-1, 0, 1, 2, 3}) set_script_arg(n, 10 + n);
  EXPECT_EQ(script_heap[0], 10);
  EXPECT_EQ(script_heap[1], 11);
  EXPECT_EQ(script_heap[2], 0) << "slot 2 is a local, not an argument";
  ASSERT_EQ(start(2), 1);
  EXPECT_EQ(load_script(2)->arguments, 999);
  for (int n : {0, 1, 2}) set_script_arg(n, 20 + n);
  // The new instance's slots begin at 3, after the three variables of the script below it. 999
  // sets no real limit, so the two variables do.
  EXPECT_EQ(script_heap[3], 20);
  EXPECT_EQ(script_heap[4], 21);
  EXPECT_EQ(script_heap[5], 0) << "past its variables: the next instance's heap";
}

TEST_F(ScriptInstances, LocalsStartAtZero) {
  scripts("(script 1 s :vars 2 (do))");
  // Four words cover two instances of two variables each; a start that did not clear its own would
  // leave a 7.
  std::fill(script_heap, script_heap + 4, 7);
  ASSERT_EQ(start(1, false), 1);
  ASSERT_EQ(start(1, false), 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(script_heap[i], 0) << i;
}

TEST_F(ScriptInstances, Popscript) {
  scripts("(script 1 s (do))");
  ASSERT_EQ(start(1), 1);
  ASSERT_EQ(start(1, false), 1);  // a call: the caller waits for its value
  script_instances[1].return_value = 44;
  // popscript gives 0 when a caller waits for the value, 2 when a suspended script resumes and 1
  // when no script is left. For a call it also hands the value over in script_result and sets the
  // caller to SCRIPT_RETURN so that it picks it up.
  EXPECT_EQ(popscript(), 0);
  EXPECT_EQ(script_result, 44);
  EXPECT_EQ(script_instances[0].state, SCRIPT_RETURN);
  EXPECT_EQ(load_script(1)->users, 1);

  // A trigger negates this state and popscript has to turn the sign back, so it starts from a
  // known positive value. The option bit lets the same id start again on top of itself.
  script_instances[0].state = SCRIPT_NEXT;
  setbit(gen, GEN_OPTION_BITS, OPT_SCRIPT_RECALL, 1);
  ASSERT_EQ(start(1), 1);  // a trigger: the one below is suspended
  EXPECT_EQ(popscript(), 2);
  EXPECT_EQ(script_instances[0].state, SCRIPT_NEXT);

  EXPECT_EQ(popscript(), 1);
  EXPECT_EQ(current_script_index, -1);
  EXPECT_EQ(load_script(1)->users, 0);
}

TEST_F(ScriptInstances, KillAllScriptsGivesBackEveryUser) {
  scripts("(script 1 s (do)) (script 2 t (do))");
  ASSERT_EQ(start(1, false), 1);
  ASSERT_EQ(start(2, false), 1);
  // Script 1 now runs twice, so its user count reaches 0 only if each instance gives back its own.
  ASSERT_EQ(start(1, false), 1);
  kill_all_scripts();
  EXPECT_EQ(current_script_index, -1);
  EXPECT_EQ(load_script(1)->users, 0);
  EXPECT_EQ(load_script(2)->users, 0);
  EXPECT_EQ(intstackused(script_stack), 0);
  killscripts_and_cache();
  EXPECT_EQ(scripts_loaded_count, 0);
}

TEST_F(ScriptInstances, TriggerNumbersGoThroughTheLookupTable) {
  scripts(R"((script 5 real (do))
             (trigger 16384 real)
             (trigger 16385 missing)
             (trigger 16387 real))");
  // The table begins at 16384; a lower number is already a script id and comes back unchanged.
  EXPECT_EQ(decode_trigger(16383, 1), 16383);
  EXPECT_EQ(decode_trigger(16384, 1), 5);
  EXPECT_EQ(decode_trigger(16387, 1), 5);
  EXPECT_TRUE(script_errors().empty());
  // The record exists but holds id 0 because no script is called missing. That gives 0 and an
  // error, unlike a number without a record.
  EXPECT_EQ(decode_trigger(16385, 1), 0);
  EXPECT_EQ(script_errors().back(), "Scripterr(6): Script missing is used but has not been imported");
  // The highest trigger is 16387, so the table ends after record 3 and 16388 would be record 4.
  EXPECT_EQ(decode_trigger(16388, 1), 16388) << "no such record";
  // Record 2^29 lies 2^29 x 40 bytes in: an offset that wraps to 0 in 32 bits.
  EXPECT_EQ(decode_trigger(16384 + (1 << 29), 1), 16384 + (1 << 29));
  EXPECT_EQ(decode_trigger(16384, 2), 16384) << "no lookup2.bin";

  EXPECT_EQ(start(16384, true, 1), 1);
  EXPECT_EQ(script_instances[0].id, 5);
  // The number decodes to 0, and starting id 0 gives 2.
  EXPECT_EQ(start(16385, true, 1), 2);
  EXPECT_EQ(start(16384, true, 0), 0) << "without the table the number is taken as an id";
}

}  // namespace
