#include "fuzz/fuzz_support.h"

#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/sprite_kinds.h"
#include "data/temp_folder.h"
#include "game/layer_hooks.h"
#include "script/script_errors.h"
#include "gfx/backends/gfx_slots.h"
#include "gfx/controls.h"
#include "gfx/pal16.h"
#include "gfx/palette.h"
#include "gfx/sprite_cache.h"
#include "platform/platform.h"
#include "tests/support/gfx/test_backend.h"

namespace {

std::string folder;
std::string working;
TestGraphics* graphics = nullptr;
std::vector<std::string> standing;  // files fuzz_end_input leaves in place

int go_on_key() { return 57; }  // Space: any key but Esc goes on
void no_exit(int) {}
void no_sleep(int) {}
void no_show(const unsigned char*, int, int) {}

// fuzz_no_waits: the clock's reading and the key polls of this input.
double fake_seconds = 0;
int unqueued_polls = 0;
void (*queued_keybits)(int*) = nullptr;

double fake_clock() { return fake_seconds += 1.0; }

// Seeds taken from the clock (the death dissolve's) are the same at every run.
double fixed_wall_clock() { return 1.0e9; }

void pressing_keybits(int* keys) {
  if (test_backend.key_polls.empty()) {
    // Pressed on one poll and released on the next, so each counts as new.
    // Esc twice between Spaces: a screen where Space picks and Esc only puts
    // the pick back (the team screen) would otherwise never be left.
    int turn = unqueued_polls++ % 6;
    if (turn == 0 || turn == 2) test_backend_press(1);  // Esc
    if (turn == 4) test_backend_press(57);              // Space
  }
  queued_keybits(keys);
}

void remove_folder() {
  delete graphics;
  graphics = nullptr;
  std::error_code ec;
  if (!folder.empty()) std::filesystem::remove_all(folder, ec);
}

}  // namespace

void fuzz_setup() {
  if (!folder.empty()) return;
  // A folder in memory: every input writes and removes files there.
  const char* tmp = std::getenv("FUZZ_TMPDIR");
  if (!tmp || !*tmp) tmp = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/rpgfuzz.XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  folder = pattern;
  working = folder + "/work";
  std::filesystem::create_directory(working);
  std::filesystem::create_directory(folder + "/temp");
  std::atexit(remove_folder);

  working_folder = working;
  game_prefix = working + "/game";
  temp_folder = folder + "/temp/";
  // A log that can be written costs one write a line (and nothing once it is
  // full); a missing folder would cost two lookups a line. FUZZ_LOG keeps it.
  const char* keep_log = std::getenv("FUZZ_LOG");
  log_folder = keep_log && *keep_log ? keep_log : folder + "/log";
  std::filesystem::create_directory(log_folder);
  layer_hooks_install();  // the lower layers reach the higher ones as in the program
  // Script errors are logged only: the dialog would wait for a key no input gives.
  set_scripterr_dialog_hook(nullptr);
  set_fatal_error_key_hook(go_on_key);
  set_fatal_exit_hook(no_exit);
  // A fade waits 15 ms at each of its 32 steps: a script fading in a loop would
  // sleep for seconds an input, which the fuzzer takes for a hang.
  set_fade_sleep(no_sleep);
  plat_set_wall_clock(fixed_wall_clock);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_setup();
  fuzz_graphics_start();
  if (fuzz_init) fuzz_init();
  return 0;
}

void fuzz_graphics_start() {
  if (graphics) return;
  graphics = new TestGraphics();
  // Pages are not kept: the recording backend copies each one, and an input
  // that waits thousands of frames would grow past the memory limit.
  gfx_showpage = no_show;
  init_common_module();
  sprite_cache_init();
  pal16_cache_init();
}

const std::string& fuzz_folder() { return folder; }
const std::string& fuzz_working() { return working; }

void fuzz_write(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void fuzz_write(const std::string& path, const std::vector<uint8_t>& bytes) {
  fuzz_write(path, bytes.data(), bytes.size());
}

void fuzz_clear(const std::string& path) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
    if (std::find(standing.begin(), standing.end(), entry.path().string()) != standing.end()) continue;
    // A file goes in one call; removing it as a tree would first open it as a folder.
    if (entry.symlink_status(ec).type() == std::filesystem::file_type::directory)
      std::filesystem::remove_all(entry.path(), ec);
    else
      std::filesystem::remove(entry.path(), ec);
  }
}

void fuzz_standing_walkabouts() {
  std::vector<uint8_t> sprites(2 * 8 * 200);  // kind 4: 8 frames of 20x20, 4 bits a pixel
  for (size_t i = 0; i < sprites.size(); ++i) sprites[i] = static_cast<uint8_t>(i * 37);
  std::vector<uint8_t> palettes = {0xFD, 0x99, 0x99, 0, 0, 0, 1};  // after a BSAVE head
  for (int i = 0; i < 16 * 16; ++i) palettes.push_back(static_cast<uint8_t>(i));
  fuzz_standing_file(game_prefix + ".pt4", sprites);
  fuzz_standing_file(game_prefix + ".pal", palettes);
  for (const char* name : {"/defpal4.bin"}) fuzz_standing_file(working + name, {});
  for (const char* ext : {".til", ".tap"}) fuzz_standing_file(game_prefix + ext, {});
}

void fuzz_release_sprites() {
  const int standing_sets = SPRITE_KIND_WALKABOUT * SPRITE_KEY_KIND_STEP;  // the keys of sets 0 and 1
  sprite_cache_unload_range(INT_MIN, standing_sets - 1, "leaked sprite ");
  sprite_cache_unload_range(standing_sets + 2, INT_MAX, "leaked sprite ");
  pal16_cache_clear();
}

void fuzz_standing_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  fuzz_write(path, bytes);
  standing.push_back(path);
}

void fuzz_no_waits() {
  default_controls();  // Esc cancels and Space uses, as the player sets them
  if (!queued_keybits) queued_keybits = io_keybits;
  io_keybits = pressing_keybits;
  plat_set_monotonic_clock(fake_clock);
}

void fuzz_end_input() {
  fake_seconds = 0;
  unqueued_polls = 0;
  // A wait for keys that no test queued counts from the first empty poll:
  // without this, polls of earlier inputs would add up to it.
  test_backend.idle_since = -1;
  test_backend.pages.clear();
  test_backend.palettes.clear();
  test_backend.titles.clear();
  test_backend.key_polls.clear();
  fuzz_clear(working);
  fuzz_clear(folder + "/temp");
}

int FuzzReader::byte() { return pos_ < size_ ? data_[pos_++] : 0; }

int FuzzReader::range(int lo, int hi) {
  unsigned span = static_cast<unsigned>(hi - lo) + 1;
  unsigned v = static_cast<unsigned>(byte());
  if (span > 256) v |= static_cast<unsigned>(byte()) << 8;
  return lo + static_cast<int>(v % span);
}

int FuzzReader::word() {
  int lo = byte();
  int hi = byte();
  return static_cast<int16_t>(static_cast<uint16_t>(lo | hi << 8));
}

std::vector<uint8_t> FuzzReader::rest() const { return std::vector<uint8_t>(data_ + pos_, data_ + size_); }

std::vector<uint8_t> FuzzReader::take(size_t n) {
  size_t k = std::min(n, size_ - pos_);
  std::vector<uint8_t> out(data_ + pos_, data_ + pos_ + k);
  pos_ += k;
  return out;
}

std::vector<std::vector<uint8_t>> fuzz_split(const std::vector<uint8_t>& bytes, uint8_t separator) {
  std::vector<std::vector<uint8_t>> parts(1);
  for (uint8_t b : bytes) {
    if (b == separator)
      parts.emplace_back();
    else
      parts.back().push_back(b);
  }
  return parts;
}
