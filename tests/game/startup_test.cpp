#include "platform/platform.h"
#include "tests/support/run_program.h"
#include "tests/support/test_support.h"

// The program starts, logs its banner and the date, finds nothing to play and
// ends cleanly.
TEST_F(TempDirTest, ProgramStartsLogsBannerAndDateAndEnds) {
  ProgramResult r = run_program(GAME_BINARY, {}, dir.path(),
                                {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "TEMP=" + dir.path()});
  EXPECT_EQ(r.exit_status, 0) << r.output;
  std::string log = read_text_file(dir.file("g_debug.txt"));
  EXPECT_EQ(log.rfind("rpgplayer game player", 0), 0u) << log;
  // mm-dd-yyyy hh:mm:ss on the second line
  size_t nl = log.find("\r\n");
  ASSERT_NE(nl, std::string::npos);
  std::string date = log.substr(nl + 2, 19);
  ASSERT_EQ(date.size(), 19u);
  EXPECT_EQ(date[2], '-');
  EXPECT_EQ(date[5], '-');
  EXPECT_EQ(date[10], ' ');
  EXPECT_EQ(date[13], ':');
  EXPECT_EQ(date[16], ':');
  std::vector<PlatDirEntry> left;
  plat_list_dir(dir.path(), left);
  for (const PlatDirEntry& e : left) EXPECT_NE(e.name.rfind("veldaris", 0), 0u) << "temporary folder left behind";
}

TEST_F(TempDirTest, VersionAndHelpPrintAndExitZero) {
  ProgramResult v = run_program(GAME_BINARY, {"-version"}, dir.path(), {"SDL_VIDEODRIVER=dummy"});
  EXPECT_EQ(v.exit_status, 0);
  EXPECT_NE(v.output.find("version"), std::string::npos) << v.output;
  ProgramResult h = run_program(GAME_BINARY, {"-help"}, dir.path(), {"SDL_VIDEODRIVER=dummy"});
  EXPECT_EQ(h.exit_status, 0);
  EXPECT_NE(h.output.find("-gfx"), std::string::npos) << h.output;
  // No backend library lies beside the program: only the built-in backends are offered.
  EXPECT_NE(h.output.find(" sdl px  (tried in that order)\n"), std::string::npos) << h.output;
  EXPECT_EQ(h.output.find('\r'), std::string::npos);
  EXPECT_EQ(v.output.find('\r'), std::string::npos);
}
