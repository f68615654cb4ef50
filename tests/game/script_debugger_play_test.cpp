// The script debugger in play: opened by the debug key or from the error
// dialog, stepping a script and showing its state on the shown pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/uicolors.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "script/script_debugger.h"
#include "script/script_services.h"
#include "tests/support/game/demo_scripts.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/gfx/page_text.h"
#include "tests/support/test_support.h"

namespace {

constexpr int SC_F10 = 68, SC_S = 31, SC_V = 47;

// One page shown while the debugger waited for a key (mode 2, nothing stepping).
struct Stop {
  int frame;
  std::string statement;                // the top script's statement chain
  std::vector<DebuggerText> texts;      // what its panes showed
  bool drawn;                           // the texts on the shown page
};

const DebuggerText* find_text(const Stop& s, const std::string& text) {
  for (const DebuggerText& t : s.texts)
    if (t.text == text) return &t;
  return nullptr;
}

// The value shown after a local's name in the locals pane ("" none).
std::string local_shown(const Stop& s, const std::string& name) {
  for (size_t i = 0; i + 1 < s.texts.size(); ++i)
    if (s.texts[i].text == name + "=") return s.texts[i + 1].text;
  return "";
}

// Whether every text of the panes is on the page in its colour and font.
bool all_drawn(int page, const std::vector<DebuggerText>& texts) {
  for (const DebuggerText& t : texts)
    if (!page_shows_text(page, {t.text, t.x, t.y, uicolors[t.ui_colour], t.edged})) return false;
  return true;
}

// The pages from the frame on that show the debugger stopped (the first
// such page, drawn as the game freezes, is the frame's own).
void watch_stops(GameRunner& run, std::vector<Stop>& stops, int from = 1) {
  run.each_frame([&stops, from](int frame) {
    if (frame < from || script_debug_mode != 2 || debugger_state.step_kind != STEP_NONE) return;
    Stop s{frame, current_script_index >= 0 ? scriptstatement_text(current_script_index) : "",
           debugger_pane_texts(script_debug_mode), false};
    s.drawn = all_drawn(view_page, s.texts);
    stops.push_back(s);
  });
}

// F10 twice stops the game in the debugger; V shows the locals; each S runs the
// script to its next statement, the locals pane following its values.
TEST_F(TempDirTest, TheDebugKeyStepsAScriptStatementByStatement) {
  demo_package_with_scripts(DEMO_PACKAGE,
                            "(trigger 16384 newgame) (script 1 newgame :vars 2 (do (set l0 0) (while 1 (do (cmd 1 1) "
                            "(set l0 (add l0 1)) (if (eq l0 3) (then (set l1 7)))))))")
      .write_rpg(dir.file("demo.rpg"));
  GameRunner run;
  run.package(dir.file("demo.rpg"));
  run.press_at(10, SC_ENTER);
  run.press_at(14, SC_F10);
  run.press_at(16, SC_F10);
  std::vector<Stop> stops;
  watch_stops(run, stops);
  // The debugger waits for a key on each page it shows: the run ends at the first that has none.
  run.run_frames(60);
  ASSERT_TRUE(run.waited_for_key());
  const int opened = run.frames();
  ASSERT_FALSE(stops.empty());
  EXPECT_EQ(stops.back().frame, opened);
  EXPECT_NE(find_text(stops.back(), "wait(1)"), nullptr) << "the instance list: the script waits";
  EXPECT_NE(find_text(stops.back(), "newgame"), nullptr);

  stops.clear();
  watch_stops(run, stops, opened);
  run.press_at(opened, SC_V);
  for (int f = opened + 1; f <= opened + 10; ++f) run.press_at(f, SC_S);
  run.press_at(opened + 11, SC_F10);
  run.run_frames(opened + 20);
  ASSERT_EQ(run.frames(), opened + 20) << "F10 leaves the debugger and the game goes on";
  ASSERT_EQ(stops.size(), 11u);
  EXPECT_EQ(find_text(stops[0], "var1="), nullptr) << "the statement pane until V";
  for (size_t i = 1; i < stops.size(); ++i) {
    const Stop& s = stops[i];
    SCOPED_TRACE(s.statement);
    EXPECT_NE(find_text(s, "0 arguments and 2 local variables:"), nullptr);
    EXPECT_EQ(local_shown(s, "var1"), "7") << "set when var0 was 3";
    EXPECT_TRUE(s.drawn);
  }
  // One pass of the loop, a statement at a time, from the wait that ended.
  const int n = std::stoi(local_shown(stops[1], "var0"));
  const std::string loop = "newgame(0) while(1) ";
  const std::string passes[] = {
      loop + "do(0) setvar(var0) add(" + std::to_string(n) + ",1)",
      loop + "do(0) setvar(var0," + std::to_string(n + 1) + ")",
      loop + "do(0," + std::to_string(n + 1) + ") if equal(" + std::to_string(n + 1) + ",3)",
      loop + "do(0," + std::to_string(n + 1) + ") if(0)",
      loop + "do(0," + std::to_string(n + 1) + ") if(0,0) else",
      loop + "do(0," + std::to_string(n + 1) + ",0)",
      loop.substr(0, loop.size() - 1),
      loop + "do wait(1)",
      loop + "do wait",  // the next tick, before the wait has ended
  };
  for (size_t i = 0; i < std::size(passes); ++i) EXPECT_EQ(stops[2 + i].statement, passes[i]) << i;
  EXPECT_EQ(local_shown(stops[3], "var0"), std::to_string(n)) << "the set is about to be performed";
  EXPECT_EQ(local_shown(stops[4], "var0"), std::to_string(n + 1)) << "the set was performed";

}

// "Enter debugger" in the error dialog stops in the debugger at the failed
// statement; Esc goes back to the game.
TEST_F(TempDirTest, TheErrorDialogsDebuggerChoiceOpensTheDebugger) {
  demo_package_with_scripts(DEMO_PACKAGE, "(trigger 16384 newgame) (script 1 newgame (do (set g1 (div 5 0)) (cmd 1 50)))")
      .write_rpg(dir.file("demo.rpg"));
  GameRunner run;
  run.package(dir.file("demo.rpg"));
  run.press_at(10, SC_ENTER);
  for (int f = 14; f < 24; f += 2) run.press_at(f, SC_DOWN);
  run.press_at(24, SC_ENTER);
  std::vector<Stop> stops;
  watch_stops(run, stops);
  run.run_frames(40);
  ASSERT_TRUE(run.waited_for_key());
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].statement, "newgame setvar(global1) divide");
  EXPECT_NE(find_text(stops[0], "newgame setvar(global1) divide"), nullptr) << "the statement pane";
  EXPECT_TRUE(stops[0].drawn);

  run.press_at(run.frames(), SC_ESC);
  const int opened = run.frames();
  run.run_frames(opened + 5);
  EXPECT_EQ(run.frames(), opened + 5);
  EXPECT_EQ(script_debug_mode, 0);
}

}  // namespace
