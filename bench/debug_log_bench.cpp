// Lines written to the debug log, within its size limit and past it (a script
// that fails in a loop writes one each time round).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/debug_log.h"
#include "platform/platform.h"

namespace {

void run(benchmark::State& state, bool past_limit) {
  char folder[] = "/tmp/logbench.XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  log_folder = folder;
  const std::string log = plat_path_join(folder, "g_debug.txt");
  if (past_limit) {
    std::FILE* f = std::fopen(log.c_str(), "wb");
    const std::string big(2097153, 'x');
    if (f) std::fwrite(big.data(), 1, big.size(), f);
    if (f) std::fclose(f);
  }
  const std::string line = "createmenu: too many menus open";
  for (auto _ : state) debug_minor(line);
  state.SetItemsProcessed(state.iterations());
  end_debug_log();
  plat_remove_file(log);
  plat_remove_dir(folder);
  log_folder.clear();
}

void BM_DebugLogLines(benchmark::State& state) { run(state, false); }
void BM_DebugLogLinesPastTheLimit(benchmark::State& state) { run(state, true); }

}  // namespace

// 50,000 lines of 33 bytes stay within the 2 MB limit.
BENCHMARK(BM_DebugLogLines)->Iterations(50000);
BENCHMARK(BM_DebugLogLinesPastTheLimit);
