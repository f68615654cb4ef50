// The statement stepper's flow constructs and script calls, as whole scripts
// run from the assembler's text: each case lists the globals it leaves.
#include <cctype>
#include <map>
#include <string>

#include "tests/support/script/script_fixture.h"

namespace {

// Runs small scripts from the assembler's text and compares the globals, the script stack and the
// last error they leave. Each case goes through two tests, once in a normal run and once with a
// debugger step pending, which sends every node through the checked steps; a case that fails in
// just one of them shows that the two ways of running differ. Script 1 is the entry point: body
// wraps a root node as that script, and CALLED is appended when it calls one of the shared scripts
// by name.
struct FlowCase {
  const char* name;
  std::string source;  // script 1 runs; others are what it calls
  // Only the globals listed are compared. A listed 0 counts as well: it catches a statement that
  // ran though it should have been skipped, such as the set of g5 in (land 0 (set g5 1)).
  std::map<int, int> globals;
  const char* error = "";  // the last script error, "" none
};

// Gives script 1 two local slots, l0 and l1, which some of the cases use as a counter or as the
// target of a call.
std::string body(const std::string& root) { return "(script 1 t :vars 2 " + root + ")"; }

// The sets placed after a return or an exit are markers. g9 becomes 1 because return only records
// the value and goes on, while g8 and g7 stay 0 because exit and exitreturn end the script. In
// fails, an argument of 4 leaves 4 in g3, the failed division puts 0 in g4, and the return still
// gives 4 + 1 = 5. A script may call one that is defined later in the text, so this can follow the
// caller.
const std::string CALLED = R"(
  (script 2 returns :args 1 (do (return 5) (set g9 1)))
  (script 3 exits (do (return 7) (exit) (set g8 1)))
  (script 4 exitreturns (do (exitreturn 8) (set g7 1)))
  (script 5 nothing (do (set g6 1)))
  (script 6 fact :args 1 (do (if (le l0 1) (then (return 1)) (else (return (mul l0 (call fact (sub l0 1))))))))
  (script 7 fib :args 1 (do (if (lt l0 2) (then (return l0)) (else (return (add (call fib (sub l0 1)) (call fib (sub l0 2))))))))
  (script 8 args :args 3 :vars 4 (do (return (add (mul l0 100) (add (mul l1 10) (add l2 l3))))))
  (script 10 returned (do (set g1 (return 4)) (set g2 (return (add 2 3)))))
  (script 11 divides :args 1 (do (return (div l0 0))))
  (script 12 fails :args 1 (do (inc g3 l0) (set g4 (div l0 0)) (return (add l0 1))))
  (script 13 thenreturns (do (if 1 (then (return 6) (set g5 2)))))
)";

// A for leaves its counter one step past the end: 10 down to 1 by -3 runs at 10, 7, 4 and 1 and
// leaves -2. break and continue count loops, switches and plain blocks, but not an if. The last
// two cases recurse until a call is refused. With 128 instances and script 1 in the first, deep
// runs 127 times. With 2048 heap words, script 1 takes 2 and heavy 256 each time: 2 + 7 x 256 =
// 1794 fits, an eighth would need 2050. The refused call gives 0 and the callers below add up
// their 1s.
const FlowCase FLOW_CASES[] = {
    {"do", body("(do (set g0 1) (set g1 (add g0 1)))"), {{0, 1}, {1, 2}}},
    {"if then", body("(do (if 1 (then (set g0 1)) (else (set g0 2))))"), {{0, 1}}},
    {"if else", body("(do (if 0 (then (set g0 1)) (else (set g0 2))))"), {{0, 2}}},
    {"if value is 0", body("(do (set g1 (if 1 (then 5) (else 6))) (set g2 7) (set g2 (if 0 (then 5) (else 6))))"),
     {{1, 0}, {2, 0}}},
    {"if without else", body("(do (if 0 (then (set g0 1))) (set g1 2))"), {{0, 0}, {1, 2}}},
    {"for up", body("(do (for g1 1 10 1 (do (inc g0 g1))))"), {{0, 55}, {1, 11}}},
    {"for down", body("(do (for g1 10 1 -3 (do (inc g0 1) (set g2 g1))))"), {{0, 4}, {1, -2}, {2, 1}}},
    {"for step 0 runs until a break",
     body("(do (for g1 5 0 0 (do (inc g0 1) (if (eq g0 4) (then (break 1))))))"), {{0, 4}, {1, 5}}},
    {"for honours a counter set in its body", body("(do (for g1 1 10 1 (do (inc g0 1) (set g1 10))))"),
     {{0, 1}, {1, 11}}},
    {"for takes end and step once", body("(do (set g2 3) (set g3 1) (for g1 1 g2 g3 (do (inc g0 1) (inc g2 1) (inc g3 1))))"),
     {{0, 3}}},
    {"for with a local counter", body("(do (for l0 1 4 1 (do (inc g0 l0))) (set g1 l0))"), {{0, 10}, {1, 5}}},
    {"while", body("(do (while (lt g0 5) (do (inc g0 1))))"), {{0, 5}}},
    {"while never", body("(do (while 0 (do (set g0 1))) (set g1 1))"), {{0, 0}, {1, 1}}},
    {"break 2 leaves two loops",
     body("(do (while 1 (do (inc g0 1) (while 1 (do (inc g1 1) (break 2))))) (set g2 1))"),
     {{0, 1}, {1, 1}, {2, 1}}},
    {"continue in for", body("(do (for g1 1 6 1 (do (if (mod g1 2) (then (continue 1))) (inc g0 g1))))"),
     {{0, 12}}},
    {"continue 2 goes on with the outer loop",
     body("(do (for g1 1 3 1 (do (for g2 1 3 1 (do (if (eq g2 2) (then (continue 2))) (inc g0 1))) (inc g3 1))))"),
     {{0, 3}, {3, 0}}},
    {"continue in a plain block runs it again", body("(do (do (inc g0 1) (if (lt g0 3) (then (continue 1)))))"),
     {{0, 3}}},
    {"switch", body("(do (switch 2 1 (do (set g0 1)) 2 (do (set g0 2)) 3 (do (set g0 3)) (do (set g0 9))))"),
     {{0, 2}}},
    {"switch else", body("(do (switch 5 1 (do (set g0 1)) 2 (do (set g0 2)) (do (set g0 9))))"), {{0, 9}}},
    // A switch without an else is compiled with an empty last block.
    {"switch without else", body("(do (switch 5 1 (do (set g0 1)) 2 (do (set g0 2)) (do)) (set g1 1))"),
     {{0, 0}, {1, 1}}},
    {"switch case values share a block", body("(do (switch 2 1 2 (do (set g0 12)) (do (set g0 9))))"),
     {{0, 12}}},
    {"switch continue falls into the next block",
     body("(do (switch 1 1 (do (set g0 1) (continue 1)) 2 (do (inc g0 10)) 3 (do (inc g0 100)) (do)))"), {{0, 11}}},
    {"break 1 in switch leaves the switch",
     body("(do (while (lt g1 3) (do (inc g1 1) (switch g1 2 (do (break 1)) (do)) (inc g0 1))))"), {{0, 3}, {1, 3}}},
    {"break 2 in switch leaves the loop",
     body("(do (while (lt g1 3) (do (inc g1 1) (switch g1 2 (do (break 2)) (do)) (inc g0 1))) (set g2 1))"),
     {{0, 1}, {1, 2}, {2, 1}}},
    {"and and or decide on their first argument",
     body("(do (set g0 (land 0 (set g5 1))) (set g1 (lor 1 (set g6 1))) (set g2 (land 1 (set g7 3))) "
          "(set g3 (lor 0 0)))"),
     {{0, 0}, {5, 0}, {1, 1}, {6, 0}, {2, 1}, {7, 3}, {3, 0}}},
    {"return goes on", body("(do (set g0 (call returns)))") + CALLED, {{0, 5}, {9, 1}}},
    {"exit keeps the value set", body("(do (set g0 (call exits)))") + CALLED, {{0, 7}, {8, 0}}},
    {"exitreturn ends", body("(do (set g0 (call exitreturns)))") + CALLED, {{0, 8}, {7, 0}}},
    {"a script without return gives 0", body("(do (set g0 9) (set g0 (call nothing)))") + CALLED,
     {{0, 0}, {6, 1}}},
    {"arguments in order", body("(do (set g0 (call args 1 2 3)))") + CALLED, {{0, 123}}},
    {"a call's value into a local", body("(do (set l1 (call returns 1)) (set g0 l1))") + CALLED, {{0, 5}, {9, 1}}},
    {"a call's value into a global out of range", body("(do (set 5000 (call returns 1)) (set g0 1))") + CALLED,
     {{0, 1}, {9, 1}}, "Scripterr(5): Cannot write global 5000. Out of range"},
    {"arguments from variables", body("(do (set g4 2) (set l1 3) (set g0 (call args 1 g4 l1)))") + CALLED, {{0, 123}}},
    // The node's own value: 0 after a plain value (entering it cleared the
    // result), the value of its argument when that is a node.
    {"a return's own value", body("(do (set g0 (call returned)))") + CALLED, {{0, 5}, {1, 0}, {2, 5}}},
    // A block of plain statements runs in one go; one that fails is done by
    // the steps from where it stands, and those after it still run.
    {"a block that divides by zero goes on",
     body("(do (for g5 1 2 1 (do (inc g0 1) (set g1 (div 5 0)) (inc g2 1))) (set g9 (call fails 4)))") + CALLED,
     {{0, 2}, {1, 0}, {2, 2}, {3, 4}, {4, 0}, {9, 5}}, "Scripterr(5): division by zero"},
    {"a return inside a block goes on", body("(do (set g0 (call thenreturns)))") + CALLED, {{0, 6}, {5, 2}}},
    {"a return that divides by zero returns 0", body("(do (set g0 9) (set g0 (call divides 4)) (set g1 1))") + CALLED,
     {{0, 0}, {1, 1}}, "Scripterr(5): division by zero"},
    {"recursion", body("(do (set g0 (call fact 10)) (set g1 (call fib 15)))") + CALLED,
     {{0, 3628800}, {1, 610}}},
    {"a call that cannot start gives 0", body("(do (set g0 5) (set g0 (call 99 1 2)) (set g1 1))"),
     {{0, 0}, {1, 1}},
     "Scripterr(6): Failed to load indirect script 99 [id 99]"},
    {"a call of script 0 gives 0", body("(do (set g0 5) (set g0 (call 0)) (set g1 1))"), {{0, 0}, {1, 1}}},
    // A called script that is already loaded is refused at the bounds as one read from its file.
    {"a call past the last instance gives 0",
     body("(do (set g0 (call 8 1)))") + "(script 8 deep :args 1 (do (set g2 (add g2 1)) (return (add l0 (call deep 1)))))",
     {{0, 127}, {2, 127}},
     "Scripterr(6): failed to load indirect script 8 deep, interpreter overloaded"},
    {"a call past the heap gives 0",
     body("(do (set g0 (call 9 1)))") + "(script 9 heavy :args 1 :vars 256 (do (set g3 (add g3 1)) (return (add l0 (call heavy 1)))))",
     {{0, 7}, {3, 7}},
     "Scripterr(6): failed to load indirect script 9 heavy, script heap overflow"},
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FlowCase; without it a failure would print the struct's raw bytes.
void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }

// ScriptTest is already a googletest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ScriptFlow : public ScriptTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(ScriptFlow, LeavesItsGlobals) {
  const FlowCase& c = GetParam();
  scripts(c.source);
  ASSERT_TRUE(run(1));
  EXPECT_EQ(current_script_index, -1) << "the script ran to its end in one step";
  for (const auto& [g, value] : c.globals) EXPECT_EQ(script_globals[g], value) << "global " << g;
  // Partial results and return points lie on this stack, so a break or a failed division that left
  // one behind shows here even when the globals are right.
  EXPECT_EQ(intstackused(script_stack), 0) << "every value was dropped";
  // Only the last error is compared, since a case may report several: the block that divides by
  // zero does so twice in its loop and once more in the script it calls.
  std::vector<std::string> errors = script_errors();
  if (std::string(c.error).empty())
    EXPECT_TRUE(errors.empty()) << errors[0];
  else
    EXPECT_EQ(errors.back(), c.error);
}

// The debugger's statement stepping walks every node through the checked
// steps alone: they leave the same.
TEST_P(ScriptFlow, TheCheckedStepsLeaveTheSame) {
  const FlowCase& c = GetParam();
  scripts(c.source);
  // Stepping out of the whole script: the hook is called at every statement
  // and breaks nowhere.
  script_debug_mode = 8;
  debugger_state.step_kind = STEP_OUT;
  // Script 1 runs as instance 0, and a depth of -1 lies outside its root, so the step stays
  // pending for the whole run.
  debugger_state.target_instance = 0;
  debugger_state.target_depth = -1;
  // The result is kept and the debug mode cleared before anything is asserted. A failing
  // ASSERT_TRUE returns from the test at once and would leave the mode on for the cases that
  // follow.
  bool ran = run(1);
  script_debug_mode = 0;
  EXPECT_EQ(debugger_state.step_kind, STEP_NONE) << "dropped once no script runs";
  ASSERT_TRUE(ran);
  EXPECT_EQ(current_script_index, -1);
  for (const auto& [g, value] : c.globals) EXPECT_EQ(script_globals[g], value) << "global " << g;
  EXPECT_EQ(intstackused(script_stack), 0);
  std::vector<std::string> errors = script_errors();
  if (std::string(c.error).empty())
    EXPECT_TRUE(errors.empty()) << errors[0];
  else
    EXPECT_EQ(errors.back(), c.error);
}

// googletest allows only letters, digits and underscores in these names and wants them unique. "a
// call's value into a local" becomes a_call_s_value_into_a_local, so two cases must differ in more
// than spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptFlow, ::testing::ValuesIn(FLOW_CASES), [](const auto& info) {
  std::string n;
  // isalnum is undefined for a negative char, hence the cast.
  for (char ch : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
});

}  // namespace
