// Malformed scripts: every node is checked before it is entered, the stack
// before it is popped, and a flow node that oversteps ends the script. Each
// stops with a script error, never a bad read, and the game goes on.
#include <string>
#include <vector>

#include "tests/support/script_fixture.h"

namespace {

// A version-2 file of 32-bit body words with no string table.
std::vector<uint8_t> script32(const std::vector<int>& body, int vars = 0) {
  std::vector<uint8_t> bytes = {12, 0, static_cast<uint8_t>(vars), 0, 0, 0, 2, 0, 0, 0, 0, 0};
  std::vector<uint8_t> words = words32(body);
  bytes.insert(bytes.end(), words.begin(), words.end());
  return bytes;
}

std::string numbers(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += " " + std::to_string(i);
  return s;
}

struct HostileCase {
  const char* what;
  std::vector<uint8_t> file;  // script 1
  const char* error;          // the first script error
};

using ScriptHostile = ScriptTest;

TEST_F(ScriptHostile, MalformedScriptsStopWithAnError) {
  auto src = [](const std::string& root) { return assembled_file("(script 1 t " + root + ")", "1.hsz"); };
  const HostileCase cases[] = {
      {"body shorter than the root", script32({2, 0}), "Scripterr(6): Script 1 corrupt: root node at 0 lies outside its 2 words"},
      {"root arguments past the body", script32({2, 0, 5, 3}), "Scripterr(6): Script 1 corrupt: root node at 0 has 5 arguments"},
      {"negative argument count", script32({2, 0, -1}), "Scripterr(6): Script 1 corrupt: root node at 0 has -1 arguments"},
      {"argument past the body", script32({2, 0, 1, 100}),
       "Scripterr(6): Script 1 corrupt: argument node at 100 lies outside its 4 words"},
      {"argument before the body", script32({2, 0, 1, -3}),
       "Scripterr(6): Script 1 corrupt: argument node at -3 lies outside its 4 words"},
      {"argument's arguments past the body", script32({2, 0, 1, 4, 2, 0, 9}),
       "Scripterr(6): Script 1 corrupt: node at 4 has 9 arguments"},
      {"a node that is its own argument", script32({2, 0, 1, 0}),
       "Scripterr(6): Script 1 corrupt: nodes nested deeper than its body holds, at 0"},
      {"a math node that is its own argument", script32({2, 0, 1, 4, 5, 6, 2, 4, 4}),
       "Scripterr(6): Script 1 corrupt: nodes nested deeper than its body holds, at 4"},
      {"a math argument past the body", script32({2, 0, 1, 4, 5, 6, 2, 9, 10, 1, 1, 0}),
       "Scripterr(6): Script 1 corrupt: argument node at 10 lies outside its 12 words"},
      {"34 math arguments", src("(do (math 6" + numbers(34) + "))"),
       "Scripterr(6): Script 1 corrupt: node at 4 has 34 arguments"},
      {"34 command arguments", src("(do (cmd 6" + numbers(34) + "))"),
       "Scripterr(6): Script 1 corrupt: node at 4 has 34 arguments"},
      {"root not flow", src("(add 1 2)"), "Scripterr(6): Root script command not flow, but 5"},
      {"no-operation statement", src("(do (node 0 7))"), "Scripterr(6): Illegal statement type 0"},
      {"negative kind", src("(do (node -3 7))"), "Scripterr(6): Illegal statement type -3"},
      {"unknown kind", src("(do (node 8 3))"), "Scripterr(6): illegal kind 8 3 in stnext"},
      {"if with four arguments", src("(do (flow 4 0 (then) (else) (do)))"), "Scripterr(7): if statement overstepped bounds"},
      {"while with three arguments", src("(do (flow 10 1 (do) (do)))"), "Scripterr(7): while statement has jumped the curb"},
      {"while with one argument", src("(do (flow 10 1))"), "Scripterr(7): while fell out of bounds, landed on 1"},
      {"for with six arguments", src("(do (flow 7 0 1 2 1 (do) (do)))"), "Scripterr(7): for statement is being difficult"},
      {"for with four arguments", src("(do (flow 7 0 1 2 1))"), "Scripterr(7): for fell out of bounds, landed on 4"},
      {"a root that pops what is not there", src("(flow 15)"), "Scripterr(6): Script 1 corrupt: script stack underflow"},
      {"a node that drops its parent's link", src("(do 7 8 (flow 15 1))"),
       "Scripterr(6): Script 1 corrupt: bad return point 7:8"},
      {"switch case past the body", script32({2, 0, 1, 4, 2, 15, 3, 10, 10, 100, 1, 0, 0}),
       "Scripterr(6): Script 1 corrupt: switch argument at 100"},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.what);
    killscripts_and_cache();
    log.clear();
    script_bytes(1, c.file);
    ASSERT_TRUE(run(1));
    EXPECT_EQ(current_script_index, -1) << "every script ended";
    std::vector<std::string> errors = script_errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], c.error);
    EXPECT_LE(errors.size(), 2u);
  }
}

// The stack below a script belongs to the scripts below it: a malformed one
// on top stops at its own values.
TEST_F(ScriptHostile, UnderflowStopsAtTheScriptsOwnValues) {
  scripts("(script 1 caller (do (set g0 (add 5 (call bad))))) (script 2 bad (flow 15))");
  ASSERT_TRUE(run(1));
  EXPECT_EQ(script_errors(), std::vector<std::string>{"Scripterr(6): Script 2 corrupt: script stack underflow"});
  EXPECT_EQ(current_script_index, -1);
  EXPECT_EQ(script_globals[0], 0);
}

// After an error every script has ended, and the next script starts cleanly.
TEST_F(ScriptHostile, TheGameGoesOnAfterAnError) {
  scripts("(script 1 bad (do (node 8 0))) (script 2 good (do (set g0 4)))");
  ASSERT_TRUE(run(1));
  ASSERT_TRUE(run(2));
  EXPECT_EQ(script_globals[0], 4);
  EXPECT_EQ(intstackused(script_stack), 0);
}

// A command not built yet gives 0 and one log line, never an error dialog.
TEST_F(ScriptHostile, CommandsReachTheDispatcher) {
  scripts("(script 1 t (do (set g0 9) (set g0 (cmd 5 1 2)) (set g0 (cmd 5 1 2)) (set g1 1)))");
  LogCapture log;
  ASSERT_TRUE(run(1));
  EXPECT_EQ(script_globals[0], 0);
  EXPECT_EQ(script_globals[1], 1);
  EXPECT_TRUE(script_errors().empty());
  int lines = 0;
  for (const std::string& l : log.lines()) lines += l == "unsupported command " + command_name(5);
  EXPECT_LE(lines, 1) << "logged once for the run";
}

}  // namespace
