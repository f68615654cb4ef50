// The debug log "g_debug.txt", its archive, and the fatal-error screen.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The folder of the log and its archive ("-log"); empty means the current folder.
extern std::string log_folder;

// The log stays open between lines (one write a line, nothing past its 2 MB
// limit); archive_debug_log and end_debug_log close it.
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

// Characters per line of the fatal-error screen and the notice boxes.
constexpr size_t BOX_LINE_CHARS = 38;

// One text line of the fatal-error screen: position, UI colour index, text.
struct FatalErrorLine {
  int x = 0, y = 0;
  int uicolor = 0;
  std::string text;
};
// The lines fatal_error draws for a text: the text cut into 38-character lines
// from y 20, then the three help lines.
std::vector<FatalErrorLine> fatal_error_layout(const std::string& text);

// How the fatal-error screen is shown, from the graphics layer.
struct FatalErrorScreen {
  void (*draw)(const std::vector<FatalErrorLine>& lines) = nullptr;  // boxes the lines in the game's colours and shows them
  int (*wait)() = nullptr;       // waits for the key or button that answers; its scancode
  void (*shutdown)() = nullptr;  // stops audio and graphics before the program ends
};
// Start-up (gfx): the screen's routines. Until they are set the screen only
// logs, and answers as if a key other than Esc was pressed.
void set_fatal_error_screen(const FatalErrorScreen& screen);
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
