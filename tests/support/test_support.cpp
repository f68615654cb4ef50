/*
 * Gives tests a folder of their own, whole-file reading and writing, and byte encoders for words
 * and BSAVE data. TempDir makes the folder and moves the process into it, then on destruction
 * moves back and deletes the tree. The working folder belongs to the whole process, so TempDir
 * objects that overlap must end in reverse order.
 */
#include "tests/support/test_support.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <dirent.h>

#include "platform/platform.h"

static void remove_tree(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a link to a folder is unlinked and its target's contents stay.
  if (lstat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    // The names are all read before the first deletion, so the listing does not change while it is
    // walked.
    for (const std::string& n : names_in_folder(path)) remove_tree(path + "/" + n);
    rmdir(path.c_str());
  } else {
    unlink(path.c_str());
  }
}

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/rpgtest.XXXXXX";
  // mkdtemp writes the chosen name over the X letters, so it needs a writable buffer ending in 0.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back(0);
  if (mkdtemp(buf.data())) path_ = buf.data();
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd)) old_cwd_ = cwd;
  if (!path_.empty()) plat_change_folder(path_);
}

TempDir::~TempDir() {
  // Leaves the folder before deleting it, so the process is not left in a folder that is gone.
  if (!old_cwd_.empty()) plat_change_folder(old_cwd_);
  if (!path_.empty()) remove_tree(path_);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

std::vector<uint8_t> words_to_bytes(const std::vector<int>& words) {
  std::vector<uint8_t> out;
  out.reserve(words.size() * 2);
  for (int w : words) {
    // Low byte first, and only 16 bits are kept: -2 becomes FE FF.
    out.push_back(static_cast<uint8_t>(w & 0xFF));
    out.push_back(static_cast<uint8_t>((w >> 8) & 0xFF));
  }
  return out;
}

std::vector<uint8_t> bsave_bytes(const std::vector<uint8_t>& data) {
  // The seven-byte head ends with the data size, low byte first: 1000 bytes give E8 03. The field
  // holds the low 16 bits only.
  std::vector<uint8_t> out = {0xFD, 0x99, 0x99, 0x00, 0x00, static_cast<uint8_t>(data.size() & 0xFF),
                              static_cast<uint8_t>((data.size() >> 8) & 0xFF)};
  for (uint8_t b : data) out.push_back(b);
  return out;
}

std::vector<uint8_t> bsave_words(const std::vector<int>& words) { return bsave_bytes(words_to_bytes(words)); }

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void write_text_file(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
}

void write_words_file(const std::string& path, const std::vector<int>& words) { write_file(path, words_to_bytes(words)); }

std::vector<uint8_t> read_file(const std::string& path) {
  // A file that cannot be opened gives an empty vector, the same as an empty file.
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::string read_text_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

bool file_present(const std::string& path) {
  struct stat st;
  // A link whose target is missing still counts as present.
  return lstat(path.c_str(), &st) == 0;
}

bool ends_without_waiting_on(const std::string& fifo, const std::function<void()>& work) {
  std::future<void> job = std::async(std::launch::async, work);
  // Work that ends within two seconds passes; otherwise the loop below frees it, since a future
  // from std::async waits for its thread when destroyed.
  if (job.wait_for(std::chrono::seconds(2)) == std::future_status::ready) return true;
  std::signal(SIGPIPE, SIG_IGN);  // a freed writer then finds no reader
  while (job.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
    // The read end comes first: a non-blocking open for writing fails on a fifo without a reader.
    // Opening both ends releases work stuck opening either one, and the loop repeats in case it
    // opens the fifo again.
    int r = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    int w = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (w >= 0) close(w);
    if (r >= 0) close(r);
  }
  return false;
}

std::vector<std::string> names_in_folder(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      // Names come in the order the system lists them, unsorted, so a test that compares lists
      // must sort them.
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
  }
  return names;
}
