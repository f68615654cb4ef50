// The command line: the input split at zero bytes into arguments for
// parse_command_line; "-help" and the like return through the test hook.
#include <string>
#include <vector>

#include "data/debug_log.h"
#include "fuzz/fuzz_support.h"
#include "game/command_line.h"
#include "platform/platform.h"

namespace {
void text_shown(const std::string&, int) {}
std::string fuzz_log_folder;
}  // namespace

void fuzz_init() {
  set_show_text_exit_hook(text_shown);
  start_folder = fuzz_folder();
  fuzz_log_folder = log_folder;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::vector<uint8_t>> parts = fuzz_split(std::vector<uint8_t>(data, data + size), 0);
  std::vector<std::string> args = {"game"};
  for (const auto& p : parts) args.emplace_back(p.begin(), p.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  parse_command_line(static_cast<int>(args.size()), argv.data());
  cmdline_files.assign(1, "");
  log_folder = fuzz_log_folder;
  fuzz_end_input();
  return 0;
}
