#include "data/debug_log.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

#include "data/file_prims.h"
#include "data/uicolors.h"
#include "platform/platform.h"

std::string log_folder;

static bool log_important = false;
static bool log_too_much = false;
static DebugLogHook log_hook = nullptr;

static constexpr long LOG_LIMIT = 2097152;

static std::string log_path() { return plat_path_join(log_folder, "g_debug.txt"); }

void set_debug_log_hook(DebugLogHook hook) { log_hook = hook; }
bool debug_log_is_important() { return log_important; }

// The log file this run began, so that only it is ever deleted unarchived: a
// log found in place (a crashed run's, or one in a folder the player moved
// into) waits for the archive.
static PlatFileId own_log;

// The log stays open between lines, so that a line costs one write and a log
// past its limit costs nothing: a script that fails in a loop logs thousands of
// lines a second. It is opened again when its name may give another file (the
// log folder or the current folder changed) and after this module removed or
// archived it.
static std::mutex log_mutex;
static int log_fd = -1;
static int64_t log_length = 0;
static std::string log_fd_folder;
static int log_fd_folder_changes = 0;

static void close_log() {
  if (log_fd >= 0) ::close(log_fd);
  log_fd = -1;
}

static bool log_is_current() {
  return log_fd >= 0 && log_fd_folder == log_folder && log_fd_folder_changes == plat_folder_changes();
}

static bool open_log() {
  close_log();
  std::string path = log_path();
  bool fresh = !plat_exists_nofollow(path);
  int fd = plat_open_write_nofollow(path, false);
  if (fd < 0) return false;
  // Appending, so that the file's end is found again after someone else wrote to it.
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_APPEND);
  if (fresh) own_log = plat_file_id(path);
  off_t len = ::lseek(fd, 0, SEEK_END);
  log_fd = fd;
  log_length = len;
  log_fd_folder = log_folder;
  log_fd_folder_changes = plat_folder_changes();
  log_too_much = len < 0 || len > LOG_LIMIT ? log_too_much : false;
  return true;
}

static void write_line(const std::string& text, bool important) {
  if (log_hook) log_hook(text, important);
  std::lock_guard<std::mutex> lock(log_mutex);
  if (!log_is_current() && !open_log()) return;  // a line that cannot be written is lost
  if (log_too_much) return;
  std::string out;
  if (log_length >= 0 && log_length <= LOG_LIMIT) {
    out = text + "\r\n";
  } else {
    out = "too much debug() output, not printing any more messages\r\n";
    log_too_much = true;
  }
  if (plat_write_all(log_fd, out.data(), out.size())) log_length += static_cast<int64_t>(out.size());
}

// The caller has closed the log.
static void remove_log(const std::string& path) {
  if (plat_file_id(path) == own_log) own_log = {};
  plat_remove_file(path);
}

void debug(const std::string& text) {
  log_important = true;
  write_line(text, true);
}

void debug_minor(const std::string& text) { write_line(text, false); }

void end_debug_log() {
  {
    std::lock_guard<std::mutex> lock(log_mutex);
    close_log();
  }
  std::string path = log_path();
  if (!log_important && own_log != PlatFileId{} && plat_file_id(path) == own_log) remove_log(path);
  log_important = false;
}

static constexpr int64_t ARCHIVE_BLOCK = 131072;
static const char ARCHIVE_SEPARATOR[] = "\r\n \\....----~~~~````\\\r\n";
static_assert(sizeof ARCHIVE_SEPARATOR - 1 == 23);

// The bytes of an open file from `start` to its end (at most a block), cut
// forward to the first line start at or after `start`; empty when none follows.
static std::string tail_from_line_start(FileHandle& f, int64_t start) {
  int64_t len = f.length();
  if (start >= len) return {};
  bool at_line_start = start == 0 || readbyte(f, start) == '\n';
  std::string bytes(static_cast<size_t>(std::min(len - start, ARCHIVE_BLOCK)), '\0');
  f.seek(start + 1);
  bytes.resize(f.read(bytes.data(), bytes.size()));
  if (at_line_start) return bytes;
  size_t lf = bytes.find('\n');
  return lf == std::string::npos ? std::string() : bytes.substr(lf + 1);
}

void archive_debug_log() {
  {
    std::lock_guard<std::mutex> lock(log_mutex);
    close_log();
  }
  std::string log_name = log_path();
  std::string archive_name = plat_path_join(log_folder, "g_debug_archive.txt");
  if (!file_exists(log_name)) return;
  std::string kept, newest;
  {
    FileHandle log(log_name, FILE_READ);
    FileHandle archive(archive_name, FILE_READWRITE);
    int64_t log_len = log.length();
    int64_t archive_len = archive.length();
    int64_t keep = std::clamp<int64_t>(ARCHIVE_BLOCK - log_len, 0, archive_len);
    if (keep != 0) kept = tail_from_line_start(archive, archive_len - keep);
    if (log_len > ARCHIVE_BLOCK) {
      newest = tail_from_line_start(log, log_len - ARCHIVE_BLOCK);
    } else {
      newest.resize(static_cast<size_t>(log_len));
      newest.resize(log.read(newest.data(), newest.size()));
    }
  }
  FileHandle archive(archive_name, FILE_WRITE);
  bool ok = archive.write(kept.data(), kept.size()) && archive.write(ARCHIVE_SEPARATOR, sizeof ARCHIVE_SEPARATOR - 1) &&
            archive.write(newest.data(), newest.size());
  archive.close();
  // A log that did not reach the archive stays where it is, for the next try.
  if (ok) remove_log(log_name);
}

static bool fatal_guard = false;
static void (*fatal_cleanup)() = nullptr;
static int (*fatal_key_hook)() = nullptr;
static void (*fatal_exit_hook)(int) = nullptr;
static FatalErrorScreen fatal_screen;

void set_fatal_error_screen(const FatalErrorScreen& screen) { fatal_screen = screen; }
void set_fatal_exit_cleanup(void (*cleanup)()) { fatal_cleanup = cleanup; }
void set_fatal_error_key_hook(int (*key)()) { fatal_key_hook = key; }
void set_fatal_exit_hook(void (*exit_hook)(int)) { fatal_exit_hook = exit_hook; }

static constexpr int KEY_ESC = 1;

std::vector<FatalErrorLine> fatal_error_layout(const std::string& text) {
  std::vector<FatalErrorLine> lines;
  std::string rest = text;
  int y = 20;
  while (rest.size() > BOX_LINE_CHARS) {
    lines.push_back({8, y, UI_TEXT, rest.substr(0, BOX_LINE_CHARS)});
    rest = rest.substr(BOX_LINE_CHARS);
    y += 10;
  }
  lines.push_back({8, y, UI_TEXT, rest});
  y += 15;
  lines.push_back({8, y, 1, "Press ESC to cleanly close the program"});
  lines.push_back({8, y + 10, 1, "or any other key to ignore the"});
  lines.push_back({8, y + 20, 1, "error and try to continue playing."});
  return lines;
}

void fatal_error(const std::string& text) {
  if (fatal_guard) return;  // a fatal error while the screen is up (e.g. its palette load)
  // Cleared however the screen is left: an ending that unwinds (a test's) leaves it usable.
  struct Guard {
    Guard() { fatal_guard = true; }
    ~Guard() { fatal_guard = false; }
  } guard;
  debug("fatal error:" + text);

  if (fatal_screen.draw) fatal_screen.draw(fatal_error_layout(text));

  int key = fatal_key_hook ? fatal_key_hook() : fatal_screen.wait ? fatal_screen.wait() : 0;
  if (key == KEY_ESC) {
    // The player chose to quit: the game gives back what it holds and removes
    // its working files as a normal exit does, while graphics still run.
    if (fatal_cleanup) fatal_cleanup();
    if (fatal_screen.shutdown) fatal_screen.shutdown();
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
    if (!fatal_exit_hook) std::exit(1);
    fatal_exit_hook(1);
  }
}
