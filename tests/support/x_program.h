// The real program in an X server, for end-to-end tests: a virtual server of
// the test's own, the program's environment there, finding its window.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A virtual X server (Xvfb) on a free display number, ended with the object.
class PrivateXServer {
 public:
  PrivateXServer();
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;
  // ":N"; empty when the server could not be started.
  const std::string& display() const { return display_; }
  // Ends the server now, as a shutdown does, and waits for it.
  void stop();

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// The environment of the program in a window: its temporary folder, the
// display, no sound, SDL on X, HOME, and the sanitizer options of the tests.
std::vector<std::string> window_program_env(const std::string& display, const std::string& temp,
                                            const std::string& home);
// The first window titled exactly so on the display ("": the test's own
// DISPLAY); "" when none appears within about ten seconds.
std::string find_window(const std::string& title, const std::string& display = "");
// Whether Xvfb can be started here.
bool xvfb_available();
// An xdotool command line (its arguments) run on the display ("": DISPLAY).
std::string xdotool(const std::string& arguments, const std::string& display = "");
// The colour 0xRRGGBB of one pixel of a window, through xwd and convert; -1 when unreadable.
long window_pixel(const std::string& window, int x, int y);
// Waits until the pixel shows the colour; false after about five seconds.
bool pixel_becomes(const std::string& window, int x, int y, long colour);
