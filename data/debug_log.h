// The debug log "g_debug.txt", its archive, and the fatal-error screen.
#pragma once

#include <string>
#include <vector>

// The folder of the log and its archive ("-log"); empty means the current folder.
extern std::string log_folder;

// Logs one line and marks the log important, so it survives a clean exit.
void debug(const std::string& text);
// Logs one line without marking the log important (banners, progress).
void debug_minor(const std::string& text);
// At start-up and on opening a package: appends the last log to the bounded
// archive "g_debug_archive.txt" and deletes it; when the archive cannot be
// written the log stays where it is.
void archive_debug_log();
// At a clean exit and on opening a package: deletes the log unless something
// important was logged, or this run did not begin it (a log found in place,
// such as a crashed run's, is kept for the archive).
void end_debug_log();
// Shows the fatal-error screen; returns when the player chooses to go on, ends
// the program (status 1, working files removed) on Esc.
void fatal_error(const std::string& text);
// Shows a text in a box on the shown page and waits for a key press.
void notice_box(const std::string& text);
// Logs the text, shows it boxed with "Press any key..." and waits for a key or button.
void press_any_key_box(const std::string& text);

// One text line of the fatal-error screen: position, UI colour index, text.
struct FatalErrorLine {
  int x = 0, y = 0;
  int uicolor = 0;
  std::string text;
};
// The lines fatal_error draws for a text: the text cut into 38-character lines
// from y 20, then the three help lines.
std::vector<FatalErrorLine> fatal_error_layout(const std::string& text);

// Start-up: what the game gives back when the player ends the program on the
// fatal-error screen, called before graphics stop (nullptr: nothing).
void set_fatal_exit_cleanup(void (*cleanup)());
// Tests: the key of the fatal-error screen comes from this function (nullptr: wait for one).
void set_fatal_error_key_hook(int (*key)());
// Start-up and tests: called with the exit status to end the process after the
// clean-up; fatal_error returns when it does (nullptr: std::exit).
void set_fatal_exit_hook(void (*exit_hook)(int status));

// Whether something important was logged since the log began.
bool debug_log_is_important();

// Tests: every line logged also goes to this hook when it is set.
using DebugLogHook = void (*)(const std::string& line, bool important);
void set_debug_log_hook(DebugLogHook hook);
