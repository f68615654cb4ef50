// The slices reach the interpreter through two hooks: their errors go to the
// running script's reporter, and a deleted slice leaves the scripts' handle table.
#include <gtest/gtest.h>

#include "script/plot_slices.h"
#include "script/script_args.h"
#include "script/script_services.h"
#include "slices/slice.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

// As start-up connects them.
void connect_slices_to_scripts() {
  set_slice_error_hook(report_script_error);
  set_slice_table_release_hook(release_plot_slice);
}

TEST(SliceScripts, DeleteClearsOwnTableEntryAndReportsAMismatch) {
  connect_slices_to_scripts();
  Slice* root = NewSlice(nullptr);
  Slice* mine = NewSlice(root);
  Slice* wrong = NewSlice(root);
  Slice* stranger = NewSlice(nullptr);
  // Three children of the root cover the ways a slot can stand: slot 3 holds its own slice and is
  // emptied, slot 4 holds another slice and must be left alone with a report, and slot 500 lies
  // past the 65 entries.
  plotslices.assign(65, nullptr);
  plotslices[3] = mine;
  mine->TableSlot = 3;
  plotslices[4] = stranger;
  wrong->TableSlot = 4;
  Slice* past = NewSlice(root);
  past->TableSlot = 500;
  LogCapture log;
  DeleteSlice(root);
  EXPECT_EQ(root, nullptr);
  EXPECT_EQ(plotslices[3], nullptr);
  EXPECT_EQ(plotslices[4], stranger);
  EXPECT_TRUE(log.contains("DeleteSlice: TableSlot mismatch! Slice "));
  EXPECT_TRUE(log.contains(" slot is 4 which has "));
  EXPECT_TRUE(log.contains("DeleteSlice: TableSlot for "));
  EXPECT_TRUE(log.contains(" is invalid: 500"));
  // This slice has no parent, so deleting the root did not reach it. The table still points to it
  // and is cleared next.
  DeleteSlice(stranger);
  plotslices.assign(65, nullptr);
}

TEST(SliceScripts, ErrorsGoToTheLogUntilTheScriptsHookIsInstalled) {
  LogCapture log;
  set_slice_error_hook(nullptr);
  // The interpreter is marked as running so that the hooked error is reported as a script's own.
  // The same call is made before and after the hook is set: first the bare text is logged, then
  // the text with the level in front.
  interpreter_active = -1;
  int saved_level = error_suppression_level;
  error_suppression_level = 999;  // log only, never a dialog
  slice_script_error("no hook", 5);
  connect_slices_to_scripts();
  slice_script_error("hooked", 5);
  interpreter_active = 0;
  error_suppression_level = saved_level;
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0], "no hook");
  EXPECT_NE(log.lines()[1].find("Scripterr(5): "), std::string::npos) << log.lines()[1];
  EXPECT_NE(log.lines()[1].find("hooked"), std::string::npos) << log.lines()[1];
}

TEST(SliceScripts, DestroyingTheGameSlicesEmptiesTheirTableEntries) {
  connect_slices_to_scripts();
  SetupSliceModule();
  SetupGameSlices();
  ASSERT_NE(GameSlices.ScriptLayer, nullptr);
  plotslices.assign(65, nullptr);
  // The slice is deleted only through its parent layer, so the emptied entry shows that tearing
  // down the whole tree releases table slots too.
  Slice* script_made = NewSlice(GameSlices.ScriptLayer);
  plotslices[1] = script_made;
  script_made->TableSlot = 1;
  DestroyGameSlices(0);
  EXPECT_EQ(GameSlices.Root, nullptr);
  EXPECT_EQ(plotslices[1], nullptr);
}

}  // namespace
