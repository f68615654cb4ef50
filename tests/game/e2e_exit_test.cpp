// Every way the real program ends leaves no working or temporary folder behind:
// a stop signal (a normal end, status 0), a display that goes away under it
// (an error, status 1) and Esc on the fatal-error screen (status 1). Each case
// runs the program under an X server of its own, which the test may kill; like
// the other window tests they run only in the window-test run, where nothing
// else loads the machine.
#include <signal.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/package_builder.h"
#include "tests/support/run_program.h"
#include "tests/support/test_support.h"
#include "tests/support/virtual_display.h"
#include "tests/support/x_program.h"

namespace {

// Like the other window tests they run only in the window-test run, and need
// an Xvfb of their own besides.
#define REQUIRE_OWN_XVFB()                                        \
  do {                                                            \
    REQUIRE_OWN_VIRTUAL_DISPLAY();                                \
    if (!xvfb_available()) {                                      \
      if (running_on_ci()) FAIL() << "no Xvfb";                   \
      GTEST_SKIP() << "no Xvfb";                                  \
    }                                                             \
  } while (0)

// One run of the program on a package, in its own X server, with a fresh
// temporary folder; the program does not outlive the object.
class WindowRun {
 public:
  WindowRun(const TempDir& dir, const std::string& name, const std::string& package, const std::string& backend)
      : temp_(dir.file(name + ".tmp")), output_(dir.file(name + ".out")) {
    plat_makedir(temp_);
    std::vector<std::string> args;
    if (backend != "sdl") args = {"-gfx", backend};
    args.push_back(package);
    if (!server.display().empty())
      pid = spawn_program(GAME_BINARY, args, window_program_env(server.display(), temp_, dir.path()), output_);
  }
  ~WindowRun() {
    if (pid > 0) wait_exit(pid, 0);
  }
  // The program's window once it has that title; "" when it never shows.
  std::string window(const std::string& title) { return pid > 0 ? find_window(title, server.display()) : ""; }
  // The exit status, or -2 when the program did not end within ten seconds.
  int end_status() {
    int status = wait_exit(pid, 10000);
    pid = -1;
    return status;
  }
  std::string output() const { return read_text_file(output_); }
  std::vector<std::string> left_in_temp() const { return names_in_folder(temp_); }

  PrivateXServer server;
  pid_t pid = -1;

 private:
  std::string temp_, output_;
};

constexpr const char* BACKENDS[] = {"sdl", "px"};

TEST_F(TempDirTest, E2eStopSignalsEndTheProgramInOrder) {
  REQUIRE_OWN_XVFB();
  write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
  const int signals[] = {SIGTERM, SIGINT, SIGHUP};
  for (const char* backend : BACKENDS)
    for (int sig : signals) {
      std::string name = std::string(backend) + "-" + std::to_string(sig);
      SCOPED_TRACE(name);
      WindowRun run(dir, name, dir.file("demo.rpg"), backend);
      ASSERT_FALSE(run.window("Demo Quest").empty()) << run.output();
      kill(run.pid, sig);
      EXPECT_EQ(run.end_status(), 0) << run.output();
      EXPECT_EQ(run.left_in_temp(), std::vector<std::string>{});
    }
}

TEST_F(TempDirTest, E2eLostDisplayEndsTheProgramInOrderWithAnError) {
  REQUIRE_OWN_XVFB();
  write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
  // The server shuts down; the server drops the program (xkill); another client
  // destroys the window, so that the program's next drawing request fails.
  const char* ways[] = {"server", "windowkill", "windowclose"};
  for (const char* backend : BACKENDS)
    for (const std::string way : ways) {
      std::string name = std::string(backend) + "-" + way;
      SCOPED_TRACE(name);
      WindowRun run(dir, name, dir.file("demo.rpg"), backend);
      std::string window = run.window("Demo Quest");
      ASSERT_FALSE(window.empty()) << run.output();
      if (way == "server")
        run.server.stop();
      else
        xdotool(way + " " + window, run.server.display());
      EXPECT_EQ(run.end_status(), 1) << run.output();
      EXPECT_NE(run.output().find("X display"), std::string::npos) << run.output();
      EXPECT_EQ(run.left_in_temp(), std::vector<std::string>{});
    }
}

TEST_F(TempDirTest, E2eEscOnTheFatalErrorScreenEndsInOrderWithAnError) {
  REQUIRE_OWN_XVFB();
  // A package with a title and a lump prefix but no font or general data.
  std::vector<uint8_t> browse(40, 0);
  browse[0] = 6;
  for (int i = 0; i < 6; ++i) browse[2 + i] = static_cast<uint8_t>("Broken"[i]);
  PackageBuilder().add_text("ARCHINYM.LMP", "BROKEN\r\n").add("BROWSE.TXT", browse).write_rpg(dir.file("broken.rpg"));
  for (const char* backend : BACKENDS) {
    SCOPED_TRACE(backend);
    WindowRun run(dir, backend, dir.file("broken.rpg"), backend);
    std::string window = run.window("Broken");
    ASSERT_FALSE(window.empty()) << run.output();
    xdotool("mousemove --window " + window + " 20 20", run.server.display());
    // Esc counts only once the screen waits for it: pressed until the program ends.
    int status = -2;
    for (int tries = 0; tries < 20 && status == -2; ++tries) {
      xdotool("keydown Escape sleep 0.1 keyup Escape", run.server.display());
      status = wait_exit(run.pid, 300, false);
    }
    if (status != -2) run.pid = -1;
    EXPECT_EQ(status, 1) << run.output();
    EXPECT_NE(run.output().find("font missing"), std::string::npos) << run.output();
    EXPECT_EQ(run.left_in_temp(), std::vector<std::string>{});
  }
}

}  // namespace
