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
}
