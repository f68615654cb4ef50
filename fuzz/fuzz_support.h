// Shared set-up of the fuzz harnesses: one private folder per process that the
// loaders read from, the game paths pointed into it, headless graphics, and a
// reader that splits a fuzz input into small choices and file bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// LLVMFuzzerInitialize (in fuzz_support.cpp) calls fuzz_setup, starts the
// graphics and then the harness's own fuzz_init when it defines one.
__attribute__((weak)) void fuzz_init();

// Once per process: makes the private folder (in FUZZ_TMPDIR, else in memory in
// /dev/shm, else in TMPDIR or /tmp; the current folder stays, for the fuzzer's
// relative paths), sets working_folder, game_prefix, temp_folder and log_folder,
// answers "go on" on the fatal-error screen and has fades not wait. The folder
// goes at exit.
void fuzz_setup();
// The pages and clip on the recording test backend, for loaders that draw.
void fuzz_graphics_start();
// The private folder and the working folder inside it (holding "game.*" lumps).
const std::string& fuzz_folder();
const std::string& fuzz_working();
// Writes the bytes as the file at path (created or replaced).
void fuzz_write(const std::string& path, const uint8_t* data, size_t size);
void fuzz_write(const std::string& path, const std::vector<uint8_t>& bytes);
// Writes a file that stays for every input (fuzz_clear leaves it): a lump the
// code under test looks up but the harness does not fuzz, so that a missing
// file's case-insensitive search is not paid on every input. Inputs must not
// write that name.
void fuzz_standing_file(const std::string& path, const std::vector<uint8_t>& bytes);
// Standing walkabout sprites (two sets), palettes (old layout, 16 of them), an
// empty default-palette table, tilesets and tile animations: what loading NPC
// definitions and map properties looks up besides the fuzzed lumps. Sets 0 and
// 1 load and stay cached, as in a package, so the hundred definitions of a map
// do not each pay a failed load.
void fuzz_standing_walkabouts();
// Removes every file and folder inside the folder but the standing files, keeping the folder.
void fuzz_clear(const std::string& folder);
// After each input: drops what the recording backend kept, empties the
// working folder and starts the key polls and the clock of fuzz_no_waits
// afresh, so runs do not see each other's files or depend on the real time.
void fuzz_end_input();
// For harnesses that reach screens waiting for keys and paced frames (menus a
// script opens): the player's default keys, every key poll that finds no key queued presses Esc, then
// Space, in turn, so a screen waiting for a key ends within a few frames; and
// the monotonic clock moves on a second at each reading, so a frame's wait
// ends at once.
void fuzz_no_waits();

// Takes small choices from the front of an input; the rest is file bytes.
class FuzzReader {
 public:
  FuzzReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // The next byte (0 when the input has run out).
  int byte();
  // A number lo..hi from the next byte or two.
  int range(int lo, int hi);
  // The next little-endian signed 16-bit word (0 past the end).
  int word();
  // Everything not taken yet.
  std::vector<uint8_t> rest() const;
  // Up to n bytes from here.
  std::vector<uint8_t> take(size_t n);
  size_t left() const { return size_ - pos_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Splits the bytes at every occurrence of a separator byte.
std::vector<std::vector<uint8_t>> fuzz_split(const std::vector<uint8_t>& bytes, uint8_t separator);
