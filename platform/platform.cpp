/*
 * Answers path, folder, file, environment and clock questions with direct POSIX calls. Lookups
 * that ignore case try the exact name first, then scan the folder, taking the names from a kept
 * listing when one is on. Status checks ask plat_kept_absent before the system, so calls here that
 * create or remove names must also tell the listings, or later answers go stale. Failures come
 * back as plain values such as false, an empty string or an errno, not as exceptions thrown here.
 */
#include "platform/platform.h"

#include <cerrno>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

std::string plat_lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string plat_normalize_slashes(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

// Drops one slash when both sides have one: "a/" and "/b" give "a/b", and "a" and "b" give the
// same. An absolute name does not replace the folder.
std::string plat_path_join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (name.empty()) return folder;
  bool folder_ends = folder.back() == '/';
  bool name_starts = name.front() == '/';
  if (folder_ends && name_starts) return folder + name.substr(1);
  if (folder_ends || name_starts) return folder + name;
  return folder + "/" + name;
}

bool plat_is_absolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool plat_same_name_any_case(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// The result is a path to try, not proof that something exists, since a miss also returns the
// exact path. When several names differ only in case and none is exact, the first in system order
// wins, for kept and fresh listings alike.
std::string plat_find_case_insensitive(const std::string& folder, const std::string& name) {
  std::string exact = plat_path_join(folder, name);
  if (const std::vector<std::string>* names = plat_kept_listing(folder, name)) {
    for (const std::string& n : *names)
      if (n == name) return exact;
    for (const std::string& n : *names)
      if (plat_same_name_any_case(n, name)) return plat_path_join(folder, n);
    return exact;
  }
  // lstat lets a dangling link count as an exact match, as its name is in the folder.
  struct stat st;
  if (lstat(exact.c_str(), &st) == 0) return exact;
  DIR* d = opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return exact;
  std::string found;
  while (dirent* e = readdir(d)) {
    if (plat_same_name_any_case(e->d_name, name)) {
      found = plat_path_join(folder, e->d_name);
      break;
    }
  }
  closedir(d);
  return found.empty() ? exact : found;
}

std::string plat_resolve_case(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return plat_find_case_insensitive("", path);
  // The root keeps its slash because an empty folder means the current one: "/Data" is looked up
  // as "Data" in "/", not in the working folder.
  std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  return plat_find_case_insensitive(folder, path.substr(slash + 1));
}

static std::string program_path() {
  char buf[PATH_MAX + 1];
  ssize_t n = readlink("/proc/self/exe", buf, PATH_MAX);
  // readlink writes no terminating zero, so the string is built from the returned length.
  return n <= 0 ? std::string() : std::string(buf, static_cast<size_t>(n));
}

std::string plat_program_folder() {
  std::string p = program_path();
  size_t slash = p.find_last_of('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : p.substr(0, slash);
}

std::string plat_program_base_name() {
  std::string p = program_path();
  size_t slash = p.find_last_of('/');
  if (slash != std::string::npos) p = p.substr(slash + 1);
  size_t dot = p.find_last_of('.');
  // The last dot starts the extension, so "game.v2.bin" gives "game.v2"; a leading dot is kept as
  // part of the name, so ".game" stays whole.
  if (dot != std::string::npos && dot > 0) p = p.substr(0, dot);
  return p;
}

std::string plat_getenv(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string plat_temp_folder_from_env() {
  for (const char* var : {"TEMP", "TMP", "TMPDIR"}) {
    std::string v = plat_getenv(var);
    if (!v.empty()) return v;
  }
  return "/tmp";
}

std::string plat_documents_folder() {
  std::string v = plat_getenv("USERPROFILE");
  if (v.empty()) v = plat_getenv("HOME");
  return v;
}

std::string plat_current_folder() {
  char buf[PATH_MAX + 1];
  if (!getcwd(buf, sizeof buf)) return "";
  return buf;
}

// Relaxed order is enough because the counter publishes no other data; callers compare it with an
// earlier value.
static std::atomic<int> folder_changes{0};

bool plat_change_folder(const std::string& folder) {
  if (chdir(folder.c_str()) != 0) return false;
  folder_changes.fetch_add(1, std::memory_order_relaxed);
  return true;
}

int plat_folder_changes() { return folder_changes.load(std::memory_order_relaxed); }

std::vector<std::string> plat_logical_drives() { return {"/"}; }
std::string plat_volume_label(const std::string&) { return ""; }
bool plat_drive_has_media(const std::string&) { return true; }
bool plat_drive_is_removable(const std::string&) { return false; }

// Clears out first, so a failed call leaves it empty. An entry whose status cannot be read is
// still listed, with its kind flags false.
bool plat_list_dir(const std::string& folder, std::vector<PlatDirEntry>& out) {
  out.clear();
  DIR* d = opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return false;
  while (dirent* e = readdir(d)) {
    if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
    PlatDirEntry ent;
    ent.name = e->d_name;
    // The kind the listing gives needs no status of its own; links and
    // entries of unknown kind do.
    if (e->d_type == DT_REG || e->d_type == DT_DIR) {
      ent.is_regular = e->d_type == DT_REG;
      ent.is_dir = e->d_type == DT_DIR;
      out.push_back(std::move(ent));
      continue;
    }
    std::string full = plat_path_join(folder, ent.name);
    struct stat st;
    if (lstat(full.c_str(), &st) == 0) {
      ent.is_link = S_ISLNK(st.st_mode);
      // The second call overwrites the status with the link's target, so a link to a folder has
      // both is_link and is_dir set. A dangling link gets mode 0 and is neither folder nor regular
      // file.
      if (ent.is_link && stat(full.c_str(), &st) != 0) st.st_mode = 0;
      ent.is_dir = S_ISDIR(st.st_mode);
      ent.is_regular = S_ISREG(st.st_mode);
    }
    out.push_back(std::move(ent));
  }
  closedir(d);
  return true;
}

// * and ? wildcards over the whole name, without regard to case.
static bool mask_match(const char* m, const char* s) {
  // After a star the rest of the mask is tried at each remaining position by recursion. With
  // "*.txt" and "a.txt", ".txt" fails at "a" and matches at the dot. "*.*" needs a real dot, so it
  // does not match "readme".
  while (*m) {
    if (*m == '*') {
      while (*m == '*') ++m;
      // A trailing star takes whatever is left, even nothing.
      if (!*m) return true;
      for (; *s; ++s)
        if (mask_match(m, s)) return true;
      return false;
    }
    if (!*s) return false;
    char a = *m, b = *s;
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != '?' && a != b) return false;
    ++m;
    ++s;
  }
  // The mask is used up, so the name must be too: "ab" does not match "abc".
  return *s == 0;
}

bool plat_name_matches(const std::string& mask, const std::string& name) {
  return mask_match(mask.c_str(), name.c_str());
}

std::vector<std::string> plat_list_matching(const std::string& mask, int kind) {
  std::string m = plat_normalize_slashes(mask);
  size_t slash = m.find_last_of('/');
  // "/a*" splits into folder "/" and pattern "a*", while a bare "a*" leaves the folder empty,
  // which lists the current one. Wildcards in the folder part are not expanded.
  std::string folder = slash == std::string::npos ? "" : (slash == 0 ? "/" : m.substr(0, slash));
  std::string pattern = slash == std::string::npos ? m : m.substr(slash + 1);
  std::vector<PlatDirEntry> ents;
  std::vector<std::string> names;
  if (!plat_list_dir(folder, ents)) return names;
  for (const PlatDirEntry& e : ents) {
    if (!plat_name_matches(pattern, e.name)) continue;
    if (kind == PLAT_LIST_FILES && e.is_dir) continue;
    if (kind == PLAT_LIST_FOLDERS && !e.is_dir) continue;
    names.push_back(e.name);
  }
  return names;
}

bool plat_is_dir(const std::string& path) {
  struct stat st;
  // The kept listing is asked first, sparing the system call for a name known to be missing.
  return !plat_kept_absent(path) && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool plat_is_file(const std::string& path) {
  struct stat st;
  return !plat_kept_absent(path) && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool plat_exists_nofollow(const std::string& path) {
  struct stat st;
  return !plat_kept_absent(path) && lstat(path.c_str(), &st) == 0;
}

int plat_makedir(const std::string& path, unsigned mode) {
  plat_names_changed();
  if (mkdir(path.c_str(), static_cast<mode_t>(mode)) == 0) return 0;
  // The fallback keeps a failure from ever returning 0, which means success.
  return errno ? errno : -1;
}

bool plat_create_exclusive(const std::string& path, unsigned mode) {
  plat_names_changed();
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) return false;
  close(fd);
  return true;
}

bool plat_remove_file(const std::string& path) {
  struct stat st;
  // A path that lstat cannot examine counts as removed, so removing a missing file succeeds.
  if (plat_kept_absent(path) || lstat(path.c_str(), &st) != 0) return true;
  if (S_ISDIR(st.st_mode)) return false;
  if (unlink(path.c_str()) != 0) return false;
  // Only after unlink succeeds does the name leave its kept listing; the other names stay usable,
  // unlike after plat_names_changed.
  plat_name_removed(path);
  return true;
}

bool plat_remove_dir(const std::string& path) {
  plat_names_changed();
  return rmdir(path.c_str()) == 0;
}

// Tests by really creating a file, so the answer reflects the system's own decision at that
// moment. O_EXCL ensures the probe unlinked afterwards is one this call created.
bool plat_folder_writable(const std::string& folder) {
  plat_names_changed();
  static std::mt19937 gen(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string probe = plat_path_join(folder, "writetest." + std::to_string(getpid()) + "." +
                                                   std::to_string(gen() % 1000000000u) + ".tmp");
    int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      close(fd);
      unlink(probe.c_str());
      return true;
    }
    // Only a name clash is worth another random name, up to 16 tries; any other error would meet
    // the next name too.
    if (errno != EEXIST) return false;
  }
  return false;
}

static double real_monotonic() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Time is read through this pointer so a test clock can stand in; the setter maps nullptr to the
// real clock, so the pointer is never null.
static PlatClockFn monotonic_fn = real_monotonic;

double plat_monotonic_seconds() { return monotonic_fn(); }
void plat_set_monotonic_clock(PlatClockFn fn) { monotonic_fn = fn ? fn : real_monotonic; }

static double real_wall() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

static PlatClockFn wall_fn = real_wall;

double plat_wall_seconds() { return wall_fn(); }
void plat_set_wall_clock(PlatClockFn fn) { wall_fn = fn ? fn : real_wall; }

void plat_sleep_ms(int ms) {
  // Negative times yield as 0 does.
  if (ms <= 0)
    std::this_thread::yield();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool plat_stdin_is_terminal() { return isatty(0) != 0; }
