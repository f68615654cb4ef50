/*
 * Creates the folder a run keeps its temporary files in and copies single lumps out of packages.
 * The folder name joins a writable parent, the local time and a random number, and is retried
 * while the name is taken. Lump extraction first asks whether the package is a folder, then either
 * copies one file or hands the work to the archive reader.
 */
#include "data/temp_folder.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <unistd.h>

#include "data/debug_log.h"
#include "platform/platform.h"

std::string temp_folder;

static TempFolderClock folder_clock = nullptr;

void temp_folder_set_clock(TempFolderClock clock) { folder_clock = clock; }

int temp_random_below(int n) {
  // Seeded once, on the first call, and shared by all later calls.
  static std::mt19937 gen{std::random_device{}()};
  // Also keeps a zero or negative n away from the modulo below.
  if (n <= 1) return 0;
  return static_cast<int>(gen() % static_cast<unsigned>(n));
}

static std::string timestamp() {
  std::time_t now = folder_clock ? folder_clock() : std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
  return buf;
}

static std::string writable_parent() {
  std::string candidates[] = {plat_getenv("TEMP"), plat_getenv("TMP"), plat_getenv("TMPDIR"), "/tmp",
                              plat_program_folder()};
  // The first usable candidate wins, so the environment variables take precedence over the fixed
  // folders.
  for (const std::string& c : candidates)
    if (!c.empty() && plat_is_dir(c) && plat_folder_writable(c)) return c;
  debug("Unable to find any writable temp dir");
  return "/tmp";
}

std::string find_temp_folder() {
  const std::string parent = writable_parent();
  std::string path;
  // Another random number for a name that is taken; the clock moves on as well.
  for (int attempt = 0; attempt < 10000; ++attempt) {
    path = plat_path_join(parent, "veldaris" + timestamp() + "." + std::to_string(temp_random_below(1000)) + ".tmp");
    // Creating the folder is itself the test for a free name; checking first would let another
    // process take the name in between.
    int err = plat_makedir(path, 0700);
    if (err == 0) return path + "/";
    // Only a taken name is worth another try; a different error would most likely repeat for each
    // new number.
    if (err != EEXIST) {
      debug("find_temp_folder: could not create " + path + ": " + std::strerror(err));
      break;
    }
  }
  return path + "/";
}

// Refuses names that would lead out of the folder they are joined to, such as ".." or "a/b".
static bool plain_file_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Copies a file, replacing the target and never writing through a link.
static bool copy_file_nofollow(const std::string& from, const std::string& to) {
  int in = plat_open_read(from);
  if (in < 0) return true;  // a missing source, or one that is no regular file, copies nothing
  int out = plat_open_write_nofollow(to, true);
  bool ok = out >= 0 && plat_copy_fd(in, out);
  ::close(in);
  // A delayed write error may show up only at close, so a failed close counts as a failed copy.
  if (out >= 0 && ::close(out) != 0) ok = false;
  if (!ok) debug("extract_package_lump: could not copy " + from + " to " + to);
  return ok;
}

UnlumpResult extract_package_lump(const std::string& package, const std::string& lump, const std::string& folder,
                                  bool only_if_present) {
  if (!plat_is_dir(package)) return unlump_matching(package, lump, folder);
  if (!plain_file_name(lump)) {
    debug("extract_package_lump: bad lump name '" + lump + "'");
    return UNLUMP_CORRUPT;
  }
  // The source is found whatever its letter case, but the copy is named exactly as the caller
  // spelled lump.
  std::string source = plat_find_case_insensitive(package, lump);
  if (only_if_present && !plat_is_file(source)) return UNLUMP_OK;
  // Without the flag a missing source still copies nothing.
  return copy_file_nofollow(source, plat_path_join(folder, lump)) ? UNLUMP_OK : UNLUMP_WRITE_FAILED;
}
