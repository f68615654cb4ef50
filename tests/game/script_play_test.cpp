// Scripts in the whole program: the demo package with other scripts in place
// of its own, played through the game runner.
#include <string>

#include "gfx/input.h"
#include "platform/platform.h"
#include "tests/support/game_runner.h"
#include "tests/support/package_builder.h"
#include "tests/support/script_files.h"
#include "tests/support/test_support.h"

namespace {

constexpr uint32_t MAP_GRASS = 0x328C3C;  // the demo's start map, top left

PackageBuilder demo_with_scripts(const std::string& source) {
  PackageBuilder demo = PackageBuilder::from_archive(read_file(DEMO_PACKAGE));
  PackageBuilder b;
  for (const auto& [name, data] : demo.lumps()) {
    std::string n = plat_lower(name);
    if (n != "demo.hsp" && n != "plotscr.lst" && n != "lookup1.bin") b.add(name, data);
  }
  add_scripts(b, "demo", source);
  return b;
}

// A new-game script that loops without waiting is stopped within its first
// tick; the game goes on to its map.
TEST_F(TempDirTest, AScriptThatNeverWaitsDoesNotLockTheGame) {
  demo_with_scripts("(trigger 16384 newgame) (script 1 newgame (do (while 1 (do (inc g1 1)))))")
      .write_rpg(dir.file("demo.rpg"));
  GameRunner run;
  run.package(dir.file("demo.rpg"));
  run.press_at(10, SC_ENTER);
  LogCapture log;
  EXPECT_EQ(run.run_frames(20), 20);
  EXPECT_EQ(run.colour(20, 1, 1), MAP_GRASS);
  EXPECT_TRUE(log.contains("steps in one tick without waiting")) << "stopped by the tick's bound";
}

}  // namespace
