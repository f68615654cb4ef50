// The command line: options are taken by a chain of handlers (the backend
// table, the current backend, version/help/log, errlvl); every other argument
// is kept, in order, for the package choice.
#pragma once

#include <string>
#include <vector>

// Entry 0 is a placeholder; the arguments no option took follow, as typed.
extern std::vector<std::string> cmdline_files;
// The current folder when the program started; relative folders are taken from it.
extern std::string start_folder;

// Once at start-up, after the log is open and before graphics start: walks the
// arguments (argv[1] on). May end the program ("-help", "-version", a bad "-log").
void parse_command_line(int argc, char** argv);
// -1 when the text is an option ("-" or "--" then the name), with the prefix cut off; else 0.
int option_prefix_test(std::string& text);
// "v"/"version", "?"/"help" and "log": 0 not its option, 1 or 2 arguments used.
int version_help_log_options(const std::string& option, const std::string& value);
// "errlvl" with an integer: 2 when the value was used, 1 when only the option, 0 not its option.
int parse_errlvl_option(const std::string& option, const std::string& value);
// A relative path is taken from start_folder; add_slash appends a missing "/".
std::string absolute_folder_path(const std::string& path, bool add_slash);
// The texts of "-version" and "-help" (the help names the current backend's options).
std::string version_text();
std::string help_text();
