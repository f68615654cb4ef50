// The operating-system layer: every path, folder, environment and process
// question of the other modules is answered here, and only here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One separator. Backslashes from paths written on other systems become "/".
constexpr char PATH_SEP = '/';

// Joins a folder and a name with one "/" (no doubled separator; an empty
// folder gives the name unchanged).
std::string plat_path_join(const std::string& folder, const std::string& name);

// True when the path begins at the root ("/").
bool plat_is_absolute(const std::string& path);

// Turns every "\" into "/", so that paths stored by other systems work.
std::string plat_normalize_slashes(std::string path);

// Looks for a name in a folder: the exact name first, then a case-insensitive
// match among the folder's entries. Returns the full path found, or the exact
// path when nothing matches (so that callers report the name they asked for).
std::string plat_find_case_insensitive(const std::string& folder, const std::string& name);

// Like plat_find_case_insensitive, for a whole path: only its last component
// is matched without regard to case.
std::string plat_resolve_case(const std::string& path);

// The folder holding the running program (from /proc/self/exe), without a
// trailing "/"; empty when it cannot be read.
std::string plat_program_folder();

// The program file's own base name without folder or extension.
std::string plat_program_base_name();

// The value of an environment variable, empty when unset.
std::string plat_getenv(const char* name);

// The user's temporary folder: "TEMP", then "TMP", then "TMPDIR", then "/tmp".
std::string plat_temp_folder_from_env();

// The user's documents folder: "USERPROFILE", then "HOME"; empty when neither is set.
std::string plat_documents_folder();

// The current working folder, empty on failure.
std::string plat_current_folder();
// Changes the current folder; true on success.
bool plat_change_folder(const std::string& folder);

// The one logical drive of this system is "/"; it always has media and no label.
std::vector<std::string> plat_logical_drives();
std::string plat_volume_label(const std::string& root);
bool plat_drive_has_media(const std::string& root);
bool plat_drive_is_removable(const std::string& root);

// Entry kinds of a directory listing, after the attribute masks of the file layer.
enum PlatListKind {
  PLAT_LIST_FILES = 0,     // every entry that is not a folder
  PLAT_LIST_FOLDERS = 16,  // folders only
};

struct PlatDirEntry {
  std::string name;
  bool is_dir = false;
  bool is_regular = false;
  bool is_link = false;
};

// Lists a folder (without "." and ".."), in the order the system gives.
// Returns false when the folder cannot be read.
bool plat_list_dir(const std::string& folder, std::vector<PlatDirEntry>& out);

// Lists the entries of the folder part of a mask whose names match its last
// part (with * and ? wildcards, compared without regard to case), admitting
// files for kind 0, folders for kind 16 and everything for other kinds.
std::vector<std::string> plat_list_matching(const std::string& mask, int kind);

// True when the path names an existing folder (links followed).
bool plat_is_dir(const std::string& path);
// True when the path names an existing regular file (links followed).
bool plat_is_file(const std::string& path);
// True when the path exists at all, without following a final link.
bool plat_exists_nofollow(const std::string& path);

// Creates a folder with the given mode; 0 on success, else errno.
int plat_makedir(const std::string& path, unsigned mode = 0777);

// Creates a file that must not exist yet (never through a link), mode 0600
// unless told otherwise; returns true when it was created. The file is empty
// and closed again.
bool plat_create_exclusive(const std::string& path, unsigned mode = 0600);

// Opens a file for writing without following a final link: O_NOFOLLOW, and
// O_TRUNC|O_CREAT. Returns the descriptor or -1.
int plat_open_write_nofollow(const std::string& path, bool truncate);

// Removes a file (not a folder) without following links; true when it is gone.
bool plat_remove_file(const std::string& path);
// Removes an empty folder; true when it is gone.
bool plat_remove_dir(const std::string& path);

// True when a file can be created in the folder: creates an exclusive probe
// of a name that cannot already exist, then deletes it.
bool plat_folder_writable(const std::string& folder);

// Seconds of a monotonic clock, for ticks and waits; tests may replace it.
double plat_monotonic_seconds();
using PlatClockFn = double (*)();
void plat_set_monotonic_clock(PlatClockFn fn);  // nullptr restores the real clock

// Sleeps for the given milliseconds (0 yields).
void plat_sleep_ms(int ms);

// True when standard input is a terminal.
bool plat_stdin_is_terminal();

// Lower-cases ASCII letters.
std::string plat_lower(std::string s);

// Waits for one key press on the terminal (raw, unechoed) when standard input
// is a terminal, or for a stop signal; returns at once otherwise.
void plat_wait_terminal_key();

// Moves a file to a new name that must not exist yet (never replacing one),
// across file systems by copying; true when the file now has the new name.
bool plat_move_file_noreplace(const std::string& from, const std::string& to);
// The size in bytes of a file, -1 when it cannot be examined.
long long plat_file_size(const std::string& path);

// At start-up: SIGTERM, SIGINT and SIGHUP (each unless the program was started
// with it ignored) only note that the program was asked to stop, so that the
// main loop can end it in order. A second one ends the process at once.
void plat_catch_stop_signals();
// The first stop signal caught, 0 while none arrived.
int plat_stop_signal();
