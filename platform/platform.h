// The operating-system layer: every path, folder, environment and process
// question of the other modules is answered here, and only here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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

// A step that looks up many names in a few folders and changes them only
// through this layer (the package upgrade) may have the lookup keep each
// folder's listing until the step ends: while on, a name is found in the kept
// listing without asking the system, a name that no listed one matches in any
// case is missing without asking (opening, status), and every creation,
// removal or renaming through this layer shows in them: a file created or
// removed is added or dropped, the others forget them. Turning it on or off
// forgets them.
// Not for threads that look names up at the same time.
void plat_keep_listings(bool on);
// Within this layer: the kept listing of a folder for a lookup of that plain
// name (listing it now when not kept yet); nullptr when not keeping, when the
// name has a folder part or the folder cannot be read.
const std::vector<std::string>* plat_kept_listing(const std::string& folder, const std::string& name);
// Within this layer: the two names are the same but for the case of ASCII letters.
bool plat_same_name_any_case(std::string_view a, std::string_view b);
// Within this layer: a name was created, removed or renamed.
void plat_names_changed();
// Within this layer: a path was opened for writing (opened: with success),
// creating it when missing. A kept listing gains the name.
void plat_name_opened_for_writing(const std::string& path, bool opened);
// Within this layer: a file was removed; a kept listing loses its name.
void plat_name_removed(const std::string& path);
// Within this layer: true when the path's folder has a kept listing without
// the path's name, so that the name is known to be missing without asking.
bool plat_kept_absent(const std::string& path);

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
// How many times plat_change_folder has succeeded: a file kept open by a
// relative name may no longer be the one that name gives.
int plat_folder_changes();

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
// Whether a name matches a mask of * and ? wildcards, without regard to case.
bool plat_name_matches(const std::string& mask, const std::string& name);

// True when the path names an existing folder (links followed).
bool plat_is_dir(const std::string& path);
// True when the path names an existing regular file (links followed); false
// for folders, FIFOs and devices.
bool plat_is_file(const std::string& path);
// True when the path exists at all, without following a final link.
bool plat_exists_nofollow(const std::string& path);

// Creates a folder with the given mode; 0 on success, else errno.
int plat_makedir(const std::string& path, unsigned mode = 0777);

// Creates a file that must not exist yet (never through a link), mode 0600
// unless told otherwise; returns true when it was created. The file is empty
// and closed again.
bool plat_create_exclusive(const std::string& path, unsigned mode = 0600);

// Opens an existing regular file for reading. A FIFO, device or folder is
// refused (errno ENXIO, or EISDIR for a folder) without blocking and before
// anything is read; links are followed unless follow_links is false.
// Returns a blocking descriptor, or -1.
int plat_open_read(const std::string& path, bool follow_links = true);

// Opens a file for writing (and reading, when asked) without following a final
// link and without blocking: a missing file is created (mode 0644), anything
// but a regular file is refused as plat_open_read does, and truncate empties
// the file after that check. Returns a blocking descriptor, or -1.
int plat_open_write_nofollow(const std::string& path, bool truncate, bool read_too = false);

// Opens a new, nameless regular file in the folder for writing (mode 0644),
// where the file system can; -1 when it cannot. Closed without a name, the
// file is gone; plat_name_unnamed_file gives it one.
int plat_open_unnamed_file(const std::string& folder);
// Gives a file from plat_open_unnamed_file its name. False when that fails;
// errno EEXIST when anything is at the name, which is never replaced nor
// followed if it is a link.
bool plat_name_unnamed_file(int fd, const std::string& path);

// Reads a file opened as plat_open_read does into out, at most max_bytes of it;
// false (out empty) when it cannot be opened or read.
bool plat_read_file(const std::string& path, std::string& out, size_t max_bytes);

// Writes all n bytes to a descriptor, retrying short and interrupted writes; false on failure.
bool plat_write_all(int fd, const void* data, size_t n);

// Copies the rest of one open descriptor into another; false when a read or a write fails.
bool plat_copy_fd(int in, int out);

// What tells one file from another: device and inode of what a path names,
// without following a final link; all zero when nothing is there.
struct PlatFileId {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const PlatFileId&) const = default;
};
PlatFileId plat_file_id(const std::string& path);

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
// Seconds of the wall clock since the epoch, for random seeds; tests may fix it.
double plat_wall_seconds();
void plat_set_wall_clock(PlatClockFn fn);  // nullptr restores the real clock

// Sleeps for the given milliseconds (0 yields).
void plat_sleep_ms(int ms);

// True when standard input is a terminal.
bool plat_stdin_is_terminal();

// Lower-cases ASCII letters.
std::string plat_lower(std::string s);

// The last step of every way out, after its own clean-up: ends the process with
// the status through the ending hook, std::exit when none is set.
[[noreturn]] void end_program(int status);
// Tests: the ending end_program takes instead of std::exit. It must not return
// (one that does is followed by std::exit); nullptr restores std::exit.
using ProgramEndHook = void (*)(int status);
void set_program_end_hook(ProgramEndHook hook);

// Waits for one key press on the terminal (raw, unechoed) when standard input
// is a terminal, or for a stop signal; returns at once otherwise.
void plat_wait_terminal_key();
// The plain text window of "-help", "-version" and start-up errors: prints the
// text (standard output for status 0, standard error otherwise), waits for a
// key when standard input is a terminal, and ends the program with the status.
// Returns only when a test hook is set.
void show_text_and_exit(const std::string& text, int status = 0);
// Tests: the hook is called in place of printing, waiting and exiting.
using ShowTextExitHook = void (*)(const std::string& text, int status);
void set_show_text_exit_hook(ShowTextExitHook hook);

// Moves a file to a new name that must not exist yet (never replacing one),
// across file systems by copying; true when the file now has the new name.
bool plat_move_file_noreplace(const std::string& from, const std::string& to);
// Gives a file the name of another in the same folder in one step, replacing
// it (a link there is replaced, not followed); true when done. Made for writing
// a file whole under a fresh name first, so a failed write keeps the old one.
bool plat_replace_file(const std::string& from, const std::string& to);
// The size in bytes of a file, -1 when it cannot be examined.
long long plat_file_size(const std::string& path);

// True when the path names a regular file that this process may execute.
bool plat_is_executable(const std::string& path);
// The first executable file of that plain name in the folders of PATH; empty when none.
std::string plat_find_on_path(const std::string& name);
// Runs a program with the given arguments (no shell reads them) and waits for
// it to end; its exit status, -1 when it could not start or did not exit normally.
int plat_run_program(const std::string& program, const std::vector<std::string>& args);

// At start-up: SIGTERM, SIGINT and SIGHUP (each unless the program was started
// with it ignored) only note that the program was asked to stop, so that the
// main loop can end it in order. A second one ends the process at once.
// SIGPIPE is ignored: a write to a lost connection fails instead.
void plat_catch_stop_signals();
// The first stop signal caught, 0 while none arrived.
int plat_stop_signal();
