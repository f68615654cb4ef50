// The script debugger inside the interpreter: where the step hook breaks into
// it, what its step keys ask for, the statement text read from the stack and
// the names of variables. The debugger's keys come from the test backend.
#include "script/script_debugger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/bsave.h"
#include "data/documents.h"
#include "data/uicolors.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "platform/platform.h"
#include "script/script_stack_ops.h"
#include "tests/support/gfx/page_text.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/script/script_fixture.h"

namespace {

double fake_now = 0;
double fast_clock() { return fake_now += 1.0; }

// Command 1 waits, as the wait command would: the script stops on its node.
void waiting_command(int id) {
  if (id != 1 || current_script_index < 0) return;
  script_instances[current_script_index].wait_argument = command_args[0];
  script_instances[current_script_index].state = SCRIPT_WAIT;
}

constexpr int KEY_MINUS = 12, KEY_EQUALS = 13, KEY_F1 = 59, KEY_ESC = 1, KEY_S = 31, KEY_N = 49, KEY_U = 22, KEY_W = 17, KEY_F = 33, KEY_P = 25, KEY_V = 47;

class ScriptDebugger : public ScriptTest {
 protected:
  ScriptDebugger() {
    input_reset_state();
    plat_set_monotonic_clock(fast_clock);
    timing_reset();
    set_command_performer(waiting_command);
    std::vector<int> font(1024, 0);
    getdefaultfont(font);
    fonts_from_bitmap(font.data());
  }
  ~ScriptDebugger() override {
    set_command_performer(nullptr);
    documents_folder = saved_documents;
    plat_set_monotonic_clock(nullptr);
    input_reset_state();
    current_script_index = -1;
  }
  // The key the debugger reads next (its wait polls once before it looks).
  static void answer(int key) {
    test_backend_queue({});
    test_backend_queue({key});
  }
  // Instances 0..top standing on a node of kind and id at argument index ai.
  void running(int top, int depth, int kind, int id, int ai) {
    body = {kind, id, 5, 0, 0, 0, 0, 0};
    script.size = static_cast<int>(body.size());
    for (int i = 0; i <= top; ++i) {
      ScriptInstance& in = script_instances[i];
      in.script = &script;
      in.code = body.data();
      in.state = SCRIPT_NEXT;
      in.node_offset = 0;
      in.argument_index = ai;
      in.depth = depth;
    }
    current_script_index = top;
    point_current_node(script_instances[top]);
  }
  GameStateGuard state;
  TestGraphics graphics;
  std::string saved_documents = documents_folder;
  CachedScript script;
  std::vector<int> body;
};

struct HookCase {
  const char* name;
  int top;  // -1 no script
  int depth;
  int kind, id, ai;  // the top's current node
  int reason;
  DebuggerState step;
  bool breaks;
  int kind_after;
};

DebuggerState stepping(int kind, int target = -1, int depth = DEBUG_NO_DEPTH, int remembered = -1) {
  DebuggerState d;
  d.step_kind = kind;
  d.target_instance = target;
  d.target_depth = depth;
  d.remembered_instance = remembered;
  d.pane = 2;  // the globals: no statement is read from the made-up instances
  return d;
}

TEST_F(ScriptDebugger, StepHookBreaksWhereTheStepEnds) {
  const HookCase cases[] = {
      {"no step in progress", 0, 0, NODE_FLOW, FLOW_DO, 0, 4, stepping(STEP_NONE), true, STEP_NONE},
      {"no script: a statement step is dropped", -1, 0, 0, 0, 0, 4, stepping(STEP_STATEMENT), false, STEP_NONE},
      {"no script is another script", -1, 0, 0, 0, 0, 4, stepping(STEP_UNTIL_ANOTHER, -1, DEBUG_NO_DEPTH, 0), true,
       STEP_NONE},
      {"the remembered script still on top", 0, 0, NODE_FLOW, FLOW_DO, 0, 1,
       stepping(STEP_UNTIL_ANOTHER, -1, DEBUG_NO_DEPTH, 0), false, STEP_UNTIL_ANOTHER},
      {"another script on top", 1, 0, NODE_FLOW, FLOW_DO, 0, 1, stepping(STEP_UNTIL_ANOTHER, -1, DEBUG_NO_DEPTH, 0),
       true, STEP_NONE},
      {"a script above the target runs", 2, 0, NODE_FLOW, FLOW_DO, 0, 1, stepping(STEP_OUT, 1, 0), false, STEP_OUT},
      {"the target ended: the step ends below it", 0, 5, NODE_FLOW, FLOW_DO, 0, 1, stepping(STEP_OUT, 1, 3), true,
       STEP_NONE},
      {"step out while deeper than the target depth", 1, 3, NODE_FLOW, FLOW_DO, 0, 1, stepping(STEP_OUT, 1, 2), false,
       STEP_OUT},
      {"step out at the target depth", 1, 2, NODE_FLOW, FLOW_DO, 0, 1, stepping(STEP_OUT, 1, 2), true, STEP_NONE},
      {"until the target is on top", 1, 0, NODE_FLOW, FLOW_DO, 0, 1, stepping(STEP_UNTIL_ON_TOP, 1), true, STEP_NONE},
      {"statement: an if before its condition", 0, 0, NODE_FLOW, FLOW_IF, 0, 1, stepping(STEP_STATEMENT), false,
       STEP_STATEMENT},
      {"statement: an if once its condition is known", 0, 0, NODE_FLOW, FLOW_IF, 1, 1, stepping(STEP_STATEMENT), true,
       STEP_NONE},
      {"statement: an if after its branch", 0, 0, NODE_FLOW, FLOW_IF, 2, 1, stepping(STEP_STATEMENT), false,
       STEP_STATEMENT},
      {"statement: a for before its test", 0, 0, NODE_FLOW, FLOW_FOR, 2, 1, stepping(STEP_STATEMENT), false,
       STEP_STATEMENT},
      {"statement: a for at its test", 0, 0, NODE_FLOW, FLOW_FOR, 4, 1, stepping(STEP_STATEMENT), true, STEP_NONE},
      {"statement: a while after its condition", 0, 0, NODE_FLOW, FLOW_WHILE, 1, 1, stepping(STEP_STATEMENT), true,
       STEP_NONE},
      {"statement: a while before it", 0, 0, NODE_FLOW, FLOW_WHILE, 0, 1, stepping(STEP_STATEMENT), false,
       STEP_STATEMENT},
      {"statement: between ticks, wherever it stands", 0, 0, NODE_FLOW, FLOW_IF, 2, 4, stepping(STEP_STATEMENT), true,
       STEP_NONE},
      {"statement: a command", 0, 0, NODE_COMMAND, 1, 1, 1, stepping(STEP_STATEMENT), true, STEP_NONE},
  };
  for (const HookCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.top >= 0)
      running(c.top, c.depth, c.kind, c.id, c.ai);
    else
      current_script_index = -1;
    debugger_state = c.step;
    test_backend.pages.clear();
    test_backend.key_polls.clear();
    if (c.breaks) answer(KEY_ESC);
    int mode = 2 | 8;
    debugger_step_hook(mode, c.reason);
    EXPECT_EQ(mode, c.breaks ? 0 : 2 | 8) << "Esc leaves the debugger it broke into";
    EXPECT_EQ(test_backend.pages.size(), c.breaks ? 1u : 0u);
    EXPECT_EQ(debugger_state.step_kind, c.kind_after);
  }
}

struct KeyCase {
  int key;
  int mode;  // after the key
  int kind, target, depth;
  int pane = 0;
};

// Each key leaves the debugger with what stops the step it starts; instance 1
// of two is on top at depth 3, its current node a command.
TEST_F(ScriptDebugger, StepKeysSetTheirRequestsAndStops) {
  const KeyCase cases[] = {
      {KEY_S, 2 | 4 | 8 | 64, STEP_STATEMENT, -1, DEBUG_NO_DEPTH},
      {KEY_N, 2 | 8 | 16 | 32, STEP_UNTIL_ANOTHER, -1, DEBUG_NO_DEPTH},
      {KEY_U, 2 | 8, STEP_OUT, 1, 2},
      {KEY_W, 2 | 8, STEP_UNTIL_ON_TOP, 1, DEBUG_NO_DEPTH},
      {KEY_F, 2 | 8 | 64, STEP_OVER, 1, 3},
      {KEY_P, 3, STEP_NONE, -1, DEBUG_NO_DEPTH},
      {KEY_V, 0, STEP_NONE, -1, DEBUG_NO_DEPTH, 1},  // then Esc
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    running(1, 3, NODE_COMMAND, 1, 0);
    debugger_state = DebuggerState{};
    debugger_state.pane = 2;
    test_backend.key_polls.clear();
    answer(c.key);
    answer(KEY_ESC);
    int mode = 2;
    scriptdebugger(mode, 0);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(debugger_state.step_kind, c.kind);
    EXPECT_EQ(debugger_state.target_instance, c.target);
    EXPECT_EQ(debugger_state.target_depth, c.depth);
    if (c.key == KEY_N) {
      EXPECT_EQ(debugger_state.remembered_instance, 1);
    }
    if (c.key == KEY_V) {
      EXPECT_EQ(debugger_state.pane, 3);
    }
  }
}

// F1 shows the help text of the help folder, or says there is none, until a key.
TEST_F(ScriptDebugger, F1ShowsTheHelpText) {
  documents_folder = dir.path();
  for (bool with_file : {false, true}) {
    SCOPED_TRACE(with_file);
    if (with_file) {
      plat_makedir(dir.file("velhelp"));
      write_text_file(dir.file("velhelp/script_debugger.txt"), "Keys of the debugger\r\nS steps");
    }
    test_backend.pages.clear();
    test_backend.key_polls.clear();
    debugger_state.pane = 2;
    answer(KEY_F1);
    answer(KEY_V);  // leaves the help only
    answer(KEY_ESC);
    int mode = 2;
    scriptdebugger(mode, 0);
    ASSERT_EQ(test_backend.pages.size(), 3u) << "the debugger, its help, the debugger again";
    EXPECT_EQ(debugger_state.pane, 2);
    const ShownPage& help = test_backend.pages[1];
    const int colour = uicolors[UI_TEXT];
    if (with_file) {
      EXPECT_TRUE(shows_text(help, {"Keys of the debugger", 8, 8, colour}));
      EXPECT_TRUE(shows_text(help, {"S steps", 8, 16, colour}));
    } else {
      EXPECT_TRUE(shows_text(help, {"No help found for \"script_debugger\"", 8, 8, colour}));
    }
    EXPECT_EQ(help.at(3, 3), uicolors[18]) << "the help box";
    EXPECT_EQ(mode, 0);
  }
}

// = and - scroll a pane by its step, no further than it has rows to show.
TEST_F(ScriptDebugger, ScrollingStopsAtTheEndsOfEachPane) {
  plotstrings[0].text = std::string(80, 'x');  // "0: " and 80: three lines
  script.variables = 20;
  const struct {
    int pane, from, key, presses, scroll;
  } cases[] = {
      {1, 0, KEY_EQUALS, 2, 6},     {1, 9, KEY_EQUALS, 2, 12},  {1, 3, KEY_MINUS, 2, 0},
      {2, 0, KEY_EQUALS, 2, 42},    {2, 4000, KEY_EQUALS, 2, 4036}, {2, 21, KEY_MINUS, 2, 0},
      {3, 0, KEY_EQUALS, 2, 2},     {3, 13, KEY_EQUALS, 2, 34 - 20}, {3, 1, KEY_MINUS, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pane " << c.pane << " from " << c.from << " key " << c.key);
    running(0, 0, NODE_COMMAND, 1, 0);
    debugger_state = DebuggerState{};
    debugger_state.pane = c.pane;
    debugger_state.scroll[c.pane] = c.from;
    test_backend.key_polls.clear();
    for (int i = 0; i < c.presses; ++i) answer(c.key);
    answer(KEY_ESC);
    int mode = 2;
    scriptdebugger(mode, 0);
    EXPECT_EQ(debugger_state.scroll[c.pane], c.scroll);
  }
  EXPECT_EQ(debugger_plotstring_lines()[1], "   " + std::string(37, 'x')) << "the text wraps every 37 characters";
}

TEST_F(ScriptDebugger, VariableNames) {
  const struct {
    int slot, argc;
    const char* name;
  } cases[] = {{0, 999, "local0"}, {7, 999, "local7"}, {0, 2, "arg0"}, {1, 2, "arg1"}, {2, 2, "var0"}, {5, 0, "var5"}};
  for (const auto& c : cases) EXPECT_EQ(local_var_name(c.slot, c.argc), c.name) << c.slot << " of " << c.argc;
  EXPECT_EQ(script_var_name(12, 2), "global12");
  EXPECT_EQ(script_var_name(-3, 2), "var0");
}

// A script waiting deep inside its nodes: each node on the path, root first,
// with the values it has so far; nothing is reported for a well-formed stack.
TEST_F(ScriptDebugger, StatementTextFollowsTheStackOfTheScript) {
  scripts(
      "(script 1 walker :args 1 :vars 2 (do (set l1 4) (if (eq l1 4) (then (set g1 (add 2 (cmd 1 5)))))))"
      "(script 2 looper (do (for g2 1 3 1 (do (switch g2 1 (do (cmd 1 1)) 2 (do (cmd 1 2)))))))");
  ASSERT_TRUE(run(1));
  EXPECT_EQ(scriptstatement_text(0), "walker(4) if(1) then setvar(global1) add(2) wait");
  ASSERT_TRUE(run(2));
  EXPECT_EQ(scriptstatement_text(1), "looper for(global2,1,3,1) do switch(1) case() do wait");
  EXPECT_EQ(scriptstatement_text(0), "walker(4) if(1) then setvar(global1) add(2) wait") << "below the top";
  EXPECT_TRUE(script_errors().empty());
}

// Each row of the instance list: a caller waiting for the script it called, a
// script suspended under a trigger's, a waiting one with its wait's argument.
TEST_F(ScriptDebugger, TheInstanceListSaysWhatEachScriptIsDoing) {
  scripts("(script 5 caller (do (call 6 9))) (script 6 callee :args 1 (do (cmd 1 l0))) (script 7 third (do (cmd 1 3)))");
  ASSERT_TRUE(run(5));
  ASSERT_TRUE(run(7));
  ASSERT_EQ(current_script_index, 2);
  std::vector<std::string> rows[3];
  for (const DebuggerText& t : debugger_pane_texts(2))
    for (int i = 0; i < 3; ++i)
      if (t.y == 146 - 9 * (i + 1)) rows[i].push_back(t.text);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"0", "caller", "1", "Called #1"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "callee", "1", "Suspended"}));
  EXPECT_EQ(rows[2], (std::vector<std::string>{"2", "third", "1", "wait(3)"}));
  EXPECT_EQ(scriptstatement_text(0), "caller callee") << "the call's values went to the script it called";
  EXPECT_EQ(scriptstatement_text(1), "callee wait");
  EXPECT_TRUE(script_errors().empty());
}

// Frames that are not exactly the script's own: values left below its root,
// or the root's missing.
TEST_F(ScriptDebugger, StatementTextReportsAStackThatDoesNotFit) {
  scripts("(script 3 below (do (set g3 (cmd 1 5)))) (script 4 walker (do (set g1 (add 2 (cmd 1 5)))))");
  ASSERT_TRUE(run(3));
  ASSERT_TRUE(run(4));
  ScriptInstance& top = script_instances[1];
  const int base = top.stack_base;
  top.stack_base = base - 1;
  EXPECT_EQ(scriptstatement_text(1), "walker setvar(global1) add(2) wait");
  ASSERT_EQ(script_errors().size(), 1u);
  EXPECT_EQ(script_errors()[0], "Scripterr(1): script debugger failed to read script state: stack garbage 1");
  top.stack_base = base + 2;
  EXPECT_EQ(scriptstatement_text(1), "setvar(global1) add(2) wait");
  ASSERT_EQ(script_errors().size(), 2u);
  EXPECT_EQ(script_errors()[1], "Scripterr(1): script debugger failed to read script state: stack underflow 2");
  top.stack_base = base;
  // A return point that lies outside the body ends the chain there.
  stack_peek(top, 1) = 1 << 30;
  EXPECT_EQ(scriptstatement_text(1), "wait");
  ASSERT_EQ(script_errors().size(), 3u);
  EXPECT_EQ(script_errors()[2], "Scripterr(1): script debugger failed to read script state: stack garbage 6");
}

}  // namespace
