// The error reporter: which errors open the dialog, what its choices do, the
// silenced sources and the call chain.
#include "script/script_errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/script_fixture.h"

namespace {

// Checks the error reporter through a stubbed dialog: a Scripterr call that gets past suppression
// hands its dialog to stub_dialog, which records it in shown and answers with next_choice. A test
// therefore sets next_choice before the call whose dialog it answers, then counts shown to learn
// whether a later call was silenced. The fixture resets this shared state, so each case starts
// with no dialogs recorded.
std::vector<ScripterrDialog> shown;
int next_choice = -1;

int stub_dialog(const ScripterrDialog& d) {
  shown.push_back(d);
  return next_choice;
}

class ScriptErrors : public ScriptTest {
 protected:
  ScriptErrors() {
    shown.clear();
    next_choice = -1;
    set_scripterr_dialog_hook(stub_dialog);
  }
  ~ScriptErrors() override {
    // The hook and these globals outlive the fixture, so a level left behind would silence errors
    // in later tests.
    set_scripterr_dialog_hook(nullptr);
    error_suppression_level = 0;
    current_script_index = -1;
  }
  // A running script at a position.
  void at(int index, int id, int offset, int depth, int state = SCRIPT_NEXT) {
    script_instances[index].id = id;
    script_instances[index].node_offset = offset;
    script_instances[index].depth = depth;
    script_instances[index].state = state;
  }
};

TEST_F(ScriptErrors, LevelsAgainstTheSuppressionLevel) {
  error_suppression_level = 4;
  Scripterr("argument", 4);
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(log.contains("Scripterr(4): argument")) << "always logged";
  // Level 4 was silent at suppression level 4, so equality suppresses and 5 is the lowest level
  // that shows.
  Scripterr("variable", 5);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Script Error!");
  EXPECT_EQ(shown[0].lines.back(), "Funny... no scripts running!");
  EXPECT_EQ(shown[0].items.size(), 6u);
  EXPECT_EQ(shown[0].items[2], "Set error suppression level to 5");
  EXPECT_EQ(shown[0].items[5], "Enter debugger");

  const std::pair<int, const char*> titles[] = {
      {0, "Script Diagnostic"}, {1, "Script Diagnostic"}, {2, "Script Warning"}, {3, "Script Warning"},
      {6, "Script Error!"},     {7, "Impossible error/engine bug!"}};
  for (auto [level, title] : titles) EXPECT_EQ(scripterr_title(level), title) << level;
}

TEST_F(ScriptErrors, TheChoicesSetTheLevel) {
  next_choice = SCRIPTERR_SET_LEVEL;
  Scripterr("x", 5);
  EXPECT_EQ(error_suppression_level, 5);
  next_choice = -1;
  Scripterr("x", 5);
  EXPECT_EQ(shown.size(), 1u) << "level 5 silenced";
  Scripterr("x", 6);
  EXPECT_EQ(shown.size(), 2u) << "level 6 still shows";
  EXPECT_EQ(shown[1].lines[0], "Script data may be corrupt or");

  next_choice = SCRIPTERR_STOP_ALL;
  // This is the third dialog. The choice made in it has to hold even for level 7, the highest one
  // titled above.
  Scripterr("x", 6);
  next_choice = -1;
  Scripterr("impossible", 7);
  EXPECT_EQ(shown.size(), 3u) << "after \"Don't display any more\" no level shows";
}

TEST_F(ScriptErrors, ASuppressedSourceIsTheExactPosition) {
  current_script_index = 0;
  at(0, 3, 10, 0);
  next_choice = SCRIPTERR_SUPPRESS;
  Scripterr("x", 5);
  next_choice = -1;
  Scripterr("x", 5);
  EXPECT_EQ(shown.size(), 1u) << "the same source is silent";
  // These keyed to the same number when depth took one decimal digit.
  at(0, 3, 9, 10);
  // With one digit for depth, offset 10 at depth 0 gave 10 x 10 + 0 = 100 and offset 9 at depth 10
  // gave 9 x 10 + 10 = 100.
  Scripterr("x", 5);
  EXPECT_EQ(shown.size(), 2u);
  at(0, 3, 11, 0);
  Scripterr("x", 5);
  // The suppressed offset and depth again, under id 4 instead of 3, so the id has to be part of
  // the key.
  at(0, 4, 10, 0);
  Scripterr("x", 5);
  EXPECT_EQ(shown.size(), 4u) << "other positions and scripts still report";
}

TEST_F(ScriptErrors, TheCallChainEndsAtASuspendedScript) {
  at(0, 5, 0, 0);
  at(1, 6, 0, 0, -SCRIPT_WAIT);
  at(2, 7, 0, 0, SCRIPT_WAIT);
  at(3, 8, 0, 0);
  // A negative state marks a suspended script. From index 3 the chain takes in index 2, whose wait
  // is positive, and stops before index 1.
  current_script_index = 3;
  Scripterr("x", 5);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].lines.back(), "[id 7] -> [id 8]") << "the suspended script and those below it are not in it";
  EXPECT_EQ(shown[0].lines[shown[0].lines.size() - 2], "  Call chain (current script last):");
}

// An error while the dialog's debugger runs: the inner dialog has no debugger item.
int nested_dialog(const ScripterrDialog& d) {
  shown.push_back(d);
  // Only the first dialog raises another error; without the size check each inner dialog would
  // open one more.
  if (shown.size() == 1) Scripterr("inner", 5);
  return -1;
}

TEST_F(ScriptErrors, AnInnerDialogHasNoDebuggerItem) {
  set_scripterr_dialog_hook(nested_dialog);
  // In debug mode the last item reads "Return to debugger" where it otherwise reads "Enter
  // debugger", and the cursor starts on it.
  script_debug_mode = 1;
  Scripterr("outer", 5);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].items.back(), "Return to debugger");
  EXPECT_EQ(shown[0].cursor, SCRIPTERR_DEBUGGER);
  EXPECT_EQ(shown[1].items.size(), 5u);
}

}  // namespace
