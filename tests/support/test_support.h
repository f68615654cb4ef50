// Shared helpers of the tests of every layer: a fresh folder per test, the
// guard that puts the state back, files of 16-bit words and BSAVE files
// written byte by byte.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// A fresh, private folder that exists for the life of the object; the test's
// current folder moves into it and back.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const;  // path_ + "/" + name
 private:
  std::string path_;
  std::string old_cwd_;
};

// Puts the state a test binary's layer and the layers below it hold back to
// its start, with the hooks they call and the run's settings (the paths, the
// error level), when made and again when it ends, so no test leaks state into
// another: test_layers_reset.
class GameStateGuard {
 public:
  GameStateGuard();
  ~GameStateGuard();
  GameStateGuard(const GameStateGuard&) = delete;
  GameStateGuard& operator=(const GameStateGuard&) = delete;
};

// What GameStateGuard calls: each test binary defines it (tests/<layer>/test_guard.cpp)
// as the reset of its layer and of those below.
void test_layers_reset();

// A test fixture whose test body runs inside a TempDir, from the start state.
class TempDirTest : public ::testing::Test {
 protected:
  GameStateGuard game_state;  // made first, ends last: the folder is gone by then
  TempDir dir;
};

// Little-endian 16-bit words as bytes.
std::vector<uint8_t> words_to_bytes(const std::vector<int>& words);
// The BSAVE layout: FD, segment 0x9999, offset 0, byte length, then the bytes.
std::vector<uint8_t> bsave_bytes(const std::vector<uint8_t>& data);
std::vector<uint8_t> bsave_words(const std::vector<int>& words);

void write_file(const std::string& path, const std::vector<uint8_t>& bytes);
void write_text_file(const std::string& path, const std::string& text);
void write_words_file(const std::string& path, const std::vector<int>& words);
std::vector<uint8_t> read_file(const std::string& path);
std::string read_text_file(const std::string& path);
bool file_present(const std::string& path);

// Runs work on a thread of its own and gives whether it ended within two
// seconds. Work stuck on the FIFO is freed by opening the FIFO's other end, so
// a reader or writer that waits there fails the test instead of hanging it.
bool ends_without_waiting_on(const std::string& fifo, const std::function<void()>& work);

// The names of the entries of a folder (none when it cannot be read).
std::vector<std::string> names_in_folder(const std::string& folder);
