// The whole program inside a test: game_main on the test backend with one
// package, keys played back by frame, a clock that moves only as far as the
// game waits (so no real time passes), and the program's end caught instead of
// ending the process. After each run the game, graphics, backend, folders and
// hooks are put back as they were, so runs and other tests do not leak state.
//
// A frame is one page shown. Frame 0 is the time before the first page;
// frame n the time from the n-th page to the next. Keys scheduled for a frame
// are what the game's key polls in that frame read. For the log lines of a run,
// hold a LogCapture (tests/support/data/log_capture.h) around it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

class GameRunner {
 public:
  GameRunner();
  GameRunner(const GameRunner&) = delete;
  GameRunner& operator=(const GameRunner&) = delete;

  // The package to play: a ".rpg" file or ".rpgdir" folder; the game's current
  // folder and saved game are beside it, as they are for the program.
  void package(const std::string& path) { package_ = path; }
  // Without a package the program is started with no argument, in this folder
  // (its current folder for the run), where its browser opens.
  void start_in(const std::string& folder) { start_in_ = folder; }
  // The key (scancode) newly pressed in the frame and let go at the next.
  void press_at(int frame, int key) { hold(frame, key, 1); }
  // The key newly pressed in the frame and held down for `frames` frames.
  void hold(int frame, int key, int frames);
  // Each frame shown also lasts this many real milliseconds, so that the audio
  // device (which keeps real time) plays along; 0, the start: none.
  void pace(int milliseconds) { pace_ms_ = milliseconds; }

  // Work done inside the game right after the frame's page was shown (within
  // its tick), as a script or a door would change the game's state there.
  void at_frame(int frame, std::function<void()> action) { actions_.push_back({frame, std::move(action)}); }
  // Called with the frame's number as each page is shown, while the game's
  // state is that of the page: a test reads the globals it wants to follow there.
  void each_frame(std::function<void(int frame)> watch) { watch_ = std::move(watch); }

  // Runs the program from its start until n (1 or more) frames were shown (it is then
  // closed as its window would be) or it ended by itself; returns the frames
  // shown. Each call is a fresh run with the same package and keys. A run in
  // which the game waits for a key that none of the frame's keys gives is
  // ended there (waited_for_key()).
  int run_frames(int n);

  // Results of the last run.
  int frames() const { return static_cast<int>(pages_.size()); }
  // The page of a frame (1 to frames()), or of the last; std::out_of_range for none.
  const ShownPage& page() const { return pages_.at(pages_.size() - 1); }
  const ShownPage& page(int frame) const { return pages_.at(frame - 1); }
  // The backend palette (blue, green, red, unused per index) the frame was shown with.
  const std::array<uint8_t, 1024>& palette(int frame) const;
  // A pixel of the frame's page as 0xRRGGBB through that palette.
  uint32_t colour(int frame, int x, int y) const;
  int status() const { return status_; }                          // the program's exit status
  bool ended_by_itself() const { return ended_by_itself_; }       // not closed by the runner
  bool waited_for_key() const { return waited_for_key_; }
  const std::vector<std::string>& titles() const { return titles_; }  // window titles set
  // When the frame was shown: the game's current song, and whether the mixer played music.
  int song(int frame) const { return songs_.at(frame - 1); }
  bool music_playing(int frame) const { return music_on_.at(frame - 1); }

  const std::string& started_in() const { return start_in_; }

  // The runner's own folder: the program's temporary folder ("tmp") and its log go there.
  const std::string& folder() const { return dir_.path(); }

  struct KeyEvent {
    int key, first, last;
  };
  struct FrameAction {
    int frame;
    std::function<void()> action;
  };

 private:
  std::string made_in_;  // the current folder, which making dir_ leaves
  TempDir dir_;
  std::string package_;
  std::string start_in_;
  std::vector<KeyEvent> keys_;
  std::vector<FrameAction> actions_;
  std::function<void(int)> watch_;
  std::vector<ShownPage> pages_;
  std::vector<std::array<uint8_t, 1024>> palettes_;
  std::vector<size_t> palette_of_frame_;  // palettes_ set when each frame was shown
  std::vector<std::string> titles_;
  std::vector<int> songs_;
  std::vector<bool> music_on_;
  int pace_ms_ = 0;
  int status_ = -1;
  bool ended_by_itself_ = false;
  bool waited_for_key_ = false;
};
