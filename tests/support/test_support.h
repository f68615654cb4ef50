// Shared helpers of the tests: a fresh folder per test, files of 16-bit words
// and BSAVE files written byte by byte, and a capture of the debug log.
#pragma once

#include <cstdint>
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

// A test fixture whose test body runs inside a TempDir.
class TempDirTest : public ::testing::Test {
 protected:
  TempDir dir;
};

// Collects every debug-log line while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const;
  bool contains(const std::string& part) const;  // some line holds this text
  void clear();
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
// The names of the entries of a folder (none when it cannot be read).
std::vector<std::string> names_in_folder(const std::string& folder);
