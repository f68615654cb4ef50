// Runs a program with arguments (no shell), waiting for it or not, for end-to-end tests.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct ProgramResult {
  int exit_status = -1;      // -1 when it did not exit normally
  std::string output;        // standard output and standard error together
  std::string error_output;  // standard error alone
};

// Runs the program in the given folder with stdin from /dev/null and extra
// environment entries ("NAME=value"); gives up after timeout_s seconds. The
// program has no X display unless the entries give it one.
ProgramResult run_program(const std::string& program, const std::vector<std::string>& args,
                          const std::string& folder, const std::vector<std::string>& env = {},
                          int timeout_s = 60);

// The standard output of a shell command line written by the test itself (the
// X tools of the window tests); empty when it cannot be run.
std::string shell_output(const std::string& command);

// Starts the program without waiting, with stdin from input_file, stdout and
// stderr into output_file and the stop signals at their default actions (a
// test may run in the background with them ignored); -1 when it cannot.
pid_t spawn_program(const std::string& program, const std::vector<std::string>& args,
                    const std::vector<std::string>& env, const std::string& output_file,
                    const std::string& input_file = "/dev/null");
// The process's exit status; -1 when a signal ended it; -2 when it still ran
// after timeout_ms (it is then killed, unless kill_when_late is false).
int wait_exit(pid_t pid, int timeout_ms, bool kill_when_late = true);
// Pointers to the texts, then a null pointer: an argument or environment vector.
std::vector<char*> c_string_array(std::vector<std::string>& texts);
