#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include "gfx/input.h"
#include "platform/platform.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/run_program.h"
#include "tests/support/test_support.h"

// The program starts, logs its banner and the date, finds nothing named to
// play and waits in its browser; a stop signal ends it cleanly.
TEST_F(TempDirTest, ProgramStartsLogsBannerAndDateAndEnds) {
  pid_t pid = spawn_program(GAME_BINARY, {}, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "TEMP=" + dir.path()},
                            dir.file("out.txt"));
  ASSERT_GT(pid, 0);
  // The log is read while the program runs: a clean end deletes a log of routine lines.
  std::string log;
  for (int tries = 0; tries < 100 && log.find("\r\n", log.find("\r\n") + 1) == std::string::npos; ++tries) {
    plat_sleep_ms(50);
    log = file_present(dir.file("g_debug.txt")) ? read_text_file(dir.file("g_debug.txt")) : "";
  }
  EXPECT_EQ(wait_exit(pid, 300, false), -2) << "the browser waits for the player";
  kill(pid, SIGTERM);
  EXPECT_EQ(wait_exit(pid, 5000), 0) << read_text_file(dir.file("out.txt"));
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

namespace {

// No graphics backend can start: SDL has no such driver and there is no display.
std::vector<std::string> no_backend_env(const std::string& temp) {
  return {"SDL_VIDEODRIVER=none-such", "SDL_AUDIODRIVER=dummy", "DISPLAY=", "TEMP=" + temp};
}

}  // namespace

// What the command line names but cannot be played is named, with the reason,
// on standard error and in the log; the browser opens, and when the player
// leaves it nothing was played, so the program ends with status 1, and its
// temporary folder is gone.
TEST_F(TempDirTest, UnplayableCommandLinePackagesEndWithAnError) {
  plat_makedir(dir.file("notes"));
  write_text_file(dir.file("notes/readme.txt"), "not a package");
  write_file(dir.file("empty.rpg"), {});
  // A picture's header where the first lump name would be.
  write_file(dir.file("picture.rpg"), {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0});
  struct Case {
    const char* arg;
    const char* reason;
  } cases[] = {
      {"nope.rpg", "no such file"},
      {"notes", "holds no archinym.lmp"},
      {"empty.rpg", "holds no lumps"},
      {"picture.rpg", "not a lumped game package"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    GameRunner run;
    run.package(c.arg);
    run.press_at(5, SC_ESC);  // in the browser
    LogCapture log;
    testing::internal::CaptureStderr();
    run.run_frames(20);
    const std::string error_output = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(run.ended_by_itself());
    EXPECT_EQ(run.status(), 1);
    EXPECT_NE(error_output.find(c.arg), std::string::npos) << error_output;
    EXPECT_NE(error_output.find(c.reason), std::string::npos) << error_output;
    EXPECT_TRUE(log.contains(std::string(c.arg) + " cannot be played: "));
    EXPECT_EQ(names_in_folder(run.folder() + "/tmp"), std::vector<std::string>{});
  }
}

// A start-up error after the temporary folder was made (no graphics backend
// starts) ends with status 1 and takes the folder with it.
TEST_F(TempDirTest, StartUpErrorLeavesNoTemporaryFolder) {
  plat_makedir(dir.file("tmp"));
  ProgramResult r = run_program(GAME_BINARY, {}, dir.path(), no_backend_env(dir.file("tmp")));
  EXPECT_EQ(r.exit_status, 1) << r.output;
  EXPECT_NE(r.error_output.find("No working graphic backend!"), std::string::npos) << r.output;
  EXPECT_EQ(names_in_folder(dir.file("tmp")), std::vector<std::string>{});
}

// On a terminal the start-up error waits for a key; a stop signal ends that
// wait as a key would, and the temporary folder still goes.
TEST_F(TempDirTest, StopSignalEndsTheWaitAfterAStartUpError) {
  plat_makedir(dir.file("tmp"));
  int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  pid_t pid = spawn_program(GAME_BINARY, {}, no_backend_env(dir.file("tmp")), dir.file("out.txt"), ptsname(terminal));
  ASSERT_GT(pid, 0);
  std::string out;
  for (int tries = 0; tries < 100 && out.find("No working graphic backend!") == std::string::npos; ++tries) {
    plat_sleep_ms(50);
    out = read_text_file(dir.file("out.txt"));
  }
  EXPECT_EQ(wait_exit(pid, 300, false), -2) << "the program waits for a key: " << out;
  kill(pid, SIGINT);
  EXPECT_EQ(wait_exit(pid, 5000), 1) << out;
  close(terminal);
  EXPECT_EQ(names_in_folder(dir.file("tmp")), std::vector<std::string>{});
}
