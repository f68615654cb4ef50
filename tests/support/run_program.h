// Runs a program with arguments (no shell) and waits for it, for end-to-end tests.
#pragma once

#include <string>
#include <vector>

struct ProgramResult {
  int exit_status = -1;  // -1 when it did not exit normally
  std::string output;    // standard output and standard error together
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
