// The debug log "g_debug.txt", its archive, and the fatal-error screen.
#pragma once

#include <string>

// The folder of the log and its archive ("-log"); empty means the current folder.
extern std::string log_folder;

// Logs one line and marks the log important, so it survives a clean exit.
void debug(const std::string& text);
// Logs one line without marking the log important (banners, progress).
void debug_minor(const std::string& text);
// At start-up and on opening a package: appends the last log to the bounded
// archive "g_debug_archive.txt" and deletes it.
void archive_debug_log();
// At a clean exit: deletes the log unless something important was logged.
void end_debug_log();
// Shows the fatal-error screen; returns when the player chooses to go on, ends
// the program (status 1, working files removed) on Esc.
void fatal_error(const std::string& text);
// Small notice boxes that wait for a key.
void notice_box(const std::string& text);
void press_any_key_box(const std::string& text);

// Whether something important was logged since the log began.
bool debug_log_is_important();

// Tests: every line logged also goes to this hook when it is set.
using DebugLogHook = void (*)(const std::string& line, bool important);
void set_debug_log_hook(DebugLogHook hook);
