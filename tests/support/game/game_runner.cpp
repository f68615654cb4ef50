#include "tests/support/game/game_runner.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/temp_folder.h"
#include "data/tilemap.h"
#include "data/util.h"
#include "game/command_line.h"
#include "game/exit.h"
#include "game/game_state.h"
#include "game/layer_hooks.h"
#include "game/main.h"
#include "game/title.h"
#include "gfx/audio/audio.h"
#include "gfx/backends/backend.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/palette.h"
#include "gfx/timing.h"
#include "package/browser.h"
#include "data/documents.h"
#include "platform/platform.h"
#include "script/script_services.h"
#include "tests/support/game/play_globals.h"
#include "tests/support/menus/menus_test_reset.h"

namespace {

std::mt19937_64 run_random;
double run_random_unit() { return static_cast<double>(run_random() >> 11) * 0x1.0p-53; }

// Thrown by the runner's ending of the program and caught only by the runner.
// Not a std::exception, so no handler in the game takes it for its own. The
// unwinding is safe: the ways out end the program from C++ frames holding no
// lock (poll_keys ends it after its locked read), the fatal-error screen's
// guard is cleared on the way, and the loops keep their state in globals,
// which finish_run puts back.
struct ProgramEnded {
  int status;
};

[[noreturn]] void end_by_unwinding(int status) { throw ProgramEnded{status}; }

// What the backend and clock of the current run work from.
struct Run {
  const std::vector<GameRunner::KeyEvent>* keys = nullptr;
  const std::vector<GameRunner::FrameAction>* actions = nullptr;
  std::vector<bool> pressed;  // each key event's press was read
  int stop_after = 0;
  bool closing = false;  // the runner asked the program to close
  bool waited = false;
  int poll_frame = -1, polls_in_frame = 0;
  double now = 0;
  gfx_showpage_fn show = nullptr;  // the test backend's
  const std::function<void(int)>* watch = nullptr;
  std::vector<size_t> palette_of_frame;
  std::vector<int> songs;
  std::vector<bool> music_on;
  int pace_ms = 0;
};
Run run;

// Key polls within one frame after which the game is taken to wait for a key.
constexpr int WAITING_POLLS = 1000;

int frames_shown() { return static_cast<int>(test_backend.pages.size()); }

// The next key poll ends the program, as the window's close button does.
void close_program() {
  run.closing = true;
  request_close();
}

void run_showpage(const unsigned char* pixels, int w, int h) {
  run.show(pixels, w, h);
  run.palette_of_frame.push_back(test_backend.palettes.size());
  for (const GameRunner::FrameAction& a : *run.actions)
    if (a.frame == frames_shown()) a.action();
  if (*run.watch) (*run.watch)(frames_shown());
  run.songs.push_back(current_song);
  run.music_on.push_back(Mix_PlayingMusic() != 0);
  if (run.pace_ms > 0) plat_sleep_ms(run.pace_ms);
  if (frames_shown() >= run.stop_after && !run.closing) close_program();
}

// A key is newly pressed (bits 0 to 2) in the first poll that reads it, down
// (bit 0) in the later polls of its frames.
void run_keybits(int* keys) {
  for (int k = 0; k < 128; ++k) keys[k] = 0;
  int frame = frames_shown();
  if (frame != run.poll_frame) {
    run.poll_frame = frame;
    run.polls_in_frame = 0;
  }
  if (run.closing) return;
  if (++run.polls_in_frame > WAITING_POLLS) {
    run.waited = true;
    close_program();
    return;
  }
  for (size_t i = 0; i < run.keys->size(); ++i) {
    const GameRunner::KeyEvent& e = (*run.keys)[i];
    if (frame < e.first || frame > e.last) continue;
    keys[e.key] |= 1;
    if (!run.pressed[i]) keys[e.key] |= 6;
    run.pressed[i] = true;
  }
}

// The test backend, with the runner's frames and keys, in the place of the
// first backend the program tries.
int fill_run_slots() {
  test_backend_install();
  run.show = gfx_showpage;
  gfx_showpage = run_showpage;
  io_keybits = run_keybits;
  return 1;
}

// Each read moves on to the deadline the game waits for: every wait ends at
// once, and the time read is what the ticks would take.
double run_clock() {
  run.now = std::max(run.now, timing_deadline()) + 0.001;
  return run.now;
}

void no_sleep(int) {}

// What a run changes that lives on after it, as it was before the run.
struct Surroundings {
  std::string cwd = plat_current_folder();
  std::vector<std::string> files = cmdline_files;
  std::string start = start_folder, temp = temp_folder, log = log_folder, docs = documents_folder;
  int errlvl = error_suppression_level;
  bool temp_env_set = std::getenv("TEMP") != nullptr;
  std::string temp_env = temp_env_set ? std::getenv("TEMP") : "";
  GfxBackendInfo first_backend = backend_sdl;

  void put_back() const {
    plat_change_folder(cwd);
    cmdline_files = files;
    start_folder = start;
    temp_folder = temp;
    log_folder = log;
    documents_folder = docs;
    error_suppression_level = errlvl;
    if (temp_env_set)
      setenv("TEMP", temp_env.c_str(), 1);
    else
      unsetenv("TEMP");
    backend_sdl = first_backend;
  }
};

void start_run(const GameRunner& runner, const std::vector<GameRunner::KeyEvent>& keys,
               const std::vector<GameRunner::FrameAction>& actions, const std::function<void(int)>& watch, int n,
               int pace_ms) {
  std::string tmp = plat_path_join(runner.folder(), "tmp");
  plat_makedir(tmp, 0700);
  setenv("TEMP", tmp.c_str(), 1);
  log_folder = runner.folder() + "/";
  cmdline_files = {""};
  error_suppression_level = 0;  // no "errlvl" option on the command line
  // As a fresh process has them, whatever an earlier test left.
  release_game_resources();
  foemap_close();
  play_globals_reset();
  run = Run{};
  run.keys = &keys;
  run.actions = &actions;
  run.watch = &watch;
  run.pressed.assign(keys.size(), false);
  run.stop_after = n;
  run.pace_ms = pace_ms;
  run.now = 1000;
  if (!runner.started_in().empty()) plat_change_folder(runner.started_in());
  browser_reset();  // a fresh process has no folder browsed last
  // The first entry the program tries: a built-in backend that never fails.
  backend_sdl = GfxBackendInfo{"test", "", fill_run_slots, 0, nullptr};
  set_program_end_hook(end_by_unwinding);
  plat_set_monotonic_clock(run_clock);
  // The clock seeds the game's generator at start-up: a run draws from its own
  // generator, the same sequence each run, so wandering NPCs repeat.
  run_random.seed(1);
  set_random_source(run_random_unit);
  set_fade_sleep(no_sleep);
}

// The program's state back to that of one that has not run.
void finish_run(const Surroundings& before) {
  // The fatal-error screen and the start-up errors end without all of the
  // program's clean-up: it runs once more, and ends by unwinding again.
  try {
    exit_program(false);
  } catch (const ProgramEnded&) {
  }
  set_program_end_hook(nullptr);
  menus_hooks_reset();
  set_fatal_exit_hook(nullptr);
  set_fatal_exit_cleanup(nullptr);
  plat_set_monotonic_clock(nullptr);
  set_random_source(nullptr);
  set_fade_sleep(nullptr);
  backend_table_init();
  backend_info.clear();
  gfx_backend_name.clear();
  needs_polling = false;
  test_backend_install();
  killscripts_and_cache();
  play_globals_reset();
  for (std::string* path : {&game_path, &game_prefix, &working_folder, &save_file, &program_base_name, &menus_file,
                            &menuitem_file})
    path->clear();
  package_given = package_is_folder = false;
  view_page = 0;
  draw_page = 1;
  window_w = window_min_w = 320;
  window_h = window_min_h = 200;
  window_resizable = follow_window = fps_display = false;
  palette_dirty = false;
  before.put_back();
}

}  // namespace

GameRunner::GameRunner() : made_in_(plat_current_folder()) { plat_change_folder(made_in_); }

void GameRunner::hold(int frame, int key, int frames) {
  if (key < 0 || key > 127 || frames < 1) {
    ADD_FAILURE() << "GameRunner::hold: no key " << key << " for " << frames << " frames";
    return;
  }
  keys_.push_back({key, frame, frame + frames - 1});
}

int GameRunner::run_frames(int n) {
  Surroundings before;
  start_run(*this, keys_, actions_, watch_, n, pace_ms_);
  std::vector<std::string> args = {"game"};
  if (!package_.empty()) args.push_back(package_);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  status_ = -1;
  try {
    game_main(static_cast<int>(args.size()), argv.data());
    ADD_FAILURE() << "game_main returned";
  } catch (const ProgramEnded& e) {
    status_ = e.status;
  } catch (...) {
    finish_run(before);
    throw;
  }
  ended_by_itself_ = !run.closing;
  waited_for_key_ = run.waited;
  // The records go before the test backend is put back, which empties them.
  pages_ = std::move(test_backend.pages);
  palettes_ = std::move(test_backend.palettes);
  titles_ = std::move(test_backend.titles);
  palette_of_frame_ = std::move(run.palette_of_frame);
  songs_ = std::move(run.songs);
  music_on_ = std::move(run.music_on);
  finish_run(before);
  run = Run{};
  return frames();
}

const std::array<uint8_t, 1024>& GameRunner::palette(int frame) const {
  static const std::array<uint8_t, 1024> none{};
  size_t set = palette_of_frame_.at(frame - 1);
  return set == 0 ? none : palettes_[set - 1];
}

uint32_t GameRunner::colour(int frame, int x, int y) const {
  const std::array<uint8_t, 1024>& pal = palette(frame);
  const uint8_t* c = &pal[page(frame).at(x, y) * 4];
  return static_cast<uint32_t>(c[2]) << 16 | static_cast<uint32_t>(c[1]) << 8 | c[0];
}
