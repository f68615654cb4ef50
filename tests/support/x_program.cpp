/*
 * Starts a virtual X server and drives windows by running command-line tools and parsing what they
 * print. The server reports its display number through a pipe, and the constructor waits for it,
 * so display() is settled once the object exists. That name goes to window_program_env for the
 * program under test and to find_window, whose id then serves window_pixel and pixel_becomes. The
 * pixel functions take no display: their command runs without the DISPLAY prefix that xdotool
 * adds.
 */
#include "tests/support/x_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

#include "platform/platform.h"
#include "tests/support/run_program.h"

extern char** environ;

namespace {

// Xvfb writes the display number it chose to this descriptor.
constexpr int DISPLAY_FD = 3;

}  // namespace

PrivateXServer::PrivateXServer() {
  int fds[2];
  if (pipe(fds) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The read end may sit on the descriptor number the server is to write to.
  if (fds[0] != DISPLAY_FD) posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_adddup2(&actions, fds[1], DISPLAY_FD);
  // When the write end already is descriptor 3, closing it would cut the server off from the pipe.
  if (fds[1] != DISPLAY_FD) posix_spawn_file_actions_addclose(&actions, fds[1]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(DISPLAY_FD), "-nolisten", "tcp",
                                   "-screen", "0", "1280x1024x24", "-noreset"};
  std::vector<char*> argv = c_string_array(args);
  // On failure the spawn need not leave a usable pid, so -1 marks that there is nothing to wait
  // for or end.
  if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, a server that exits early gives end of file at once
  // instead of a ten-second wait.
  close(fds[1]);
  std::string number;
  for (;;) {
    pollfd p{fds[0], POLLIN, 0};
    if (pid_ < 0 || poll(&p, 1, 10000) <= 0) break;
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (!number.empty()) {
    display_ = ":" + number;
  } else {
    stop();
  }
}

PrivateXServer::~PrivateXServer() { stop(); }

void PrivateXServer::stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  // Makes a second call, such as the destructor's after an explicit stop, do nothing.
  pid_ = -1;
}

std::vector<std::string> window_program_env(const std::string& display, const std::string& temp,
                                            const std::string& home) {
  std::vector<std::string> env = {"TEMP=" + temp, "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11",
                                  "DISPLAY=" + display, "HOME=" + home};
  // HOME is replaced, so X clients would not find an authority file through its default place
  // there.
  if (!plat_getenv("XAUTHORITY").empty()) env.push_back("XAUTHORITY=" + plat_getenv("XAUTHORITY"));
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
    if (!plat_getenv(name).empty()) env.push_back(std::string(name) + "=" + plat_getenv(name));
  return env;
}

bool xvfb_available() { return !shell_output("command -v Xvfb 2>/dev/null").empty(); }

std::string xdotool(const std::string& arguments, const std::string& display) {
  std::string prefix = display.empty() ? "" : "DISPLAY=" + display + " ";
  return shell_output(prefix + "xdotool " + arguments + " 2>/dev/null");
}

std::string find_window(const std::string& title, const std::string& display) {
  for (int tries = 0; tries < 200; ++tries) {
    // The anchors keep "Demo" from matching "Demo 2"; the title itself is read as a regular
    // expression.
    std::string id = xdotool("search --name '^" + title + "$'", display);
    id = id.substr(0, id.find('\n'));
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    if (!id.empty()) return id;
    plat_sleep_ms(50);
  }
  return "";
}

long window_pixel(const std::string& window, int x, int y) {
  std::string txt = shell_output("xwd -silent -id " + window + " | convert xwd:- -crop 1x1+" + std::to_string(x) + "+" +
                        std::to_string(y) + " -depth 8 txt:- 2>/dev/null");
  // After the header line: "0,0: (r,g,b)  #RRGGBB  ..."
  size_t hash = txt.find('#', txt.find('\n'));
  // Empty output ends here too: with no newline the search for '#' starts at npos and finds
  // nothing.
  if (hash == std::string::npos || txt.size() < hash + 7) return -1;
  std::string hex = txt.substr(hash + 1, 6);
  for (char c : hex)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return -1;
  return std::strtol(hex.c_str(), nullptr, 16);
}

bool pixel_becomes(const std::string& window, int x, int y, long colour) {
  for (int tries = 0; tries < 50; ++tries) {
    if (window_pixel(window, x, y) == colour) return true;
    plat_sleep_ms(100);
  }
  return false;
}
