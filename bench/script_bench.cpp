// The statement stepper on tight loops of one million statements, reported as
// nodes per second: each pass of the arithmetic loop evaluates six nodes (the
// body block, the assignment, its variable, the addition and its two reads),
// each pass of the command loop six too (a command of the common dispatcher,
// rgb, in place of the addition, with three arguments).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/temp_folder.h"
#include "platform/platform.h"
#include "script/script_services.h"
#include "tools/script_assembler.h"

namespace {

constexpr int STATEMENTS = 1000000;
constexpr int NODES_PER_STATEMENT = 6;

const char* ARITHMETIC_LOOP = "(script 1 bench :vars 1 (do (for l0 1 1000000 1 (do (set g0 (add g0 l0))))))";
const char* COMMAND_LOOP = "(script 1 bench :vars 1 (do (for l0 1 1000000 1 (do (set g0 (cmd 265 l0 1 2))))))";

// Runs the loop of one million statements; false with the error when it did not run.
void run_loop(benchmark::State& state, const char* source, int expected_g0) {
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/scriptbench.XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back(0);
  std::string folder = mkdtemp(buf.data()) ? buf.data() : "/tmp";
  std::vector<AssembledFile> files;
  std::string error;
  if (!assemble_scripts(source, files, error) || !write_assembled_files(files, folder, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::string saved_temp = temp_folder;
  temp_folder = folder + "/";
  for (auto _ : state) {
    script_globals[0] = 0;
    script_tick_steps = 0;
    start_script(1, 0, true, "bench", 0);
    stnext();
    benchmark::DoNotOptimize(script_globals[0]);
  }
  if (script_globals[0] != expected_g0) state.SkipWithError("the loop did not run to its end");
  state.counters["nodes"] = benchmark::Counter(static_cast<double>(STATEMENTS) * NODES_PER_STATEMENT,
                                               benchmark::Counter::kIsIterationInvariantRate);
  killscripts_and_cache();
  temp_folder = saved_temp;
  for (const AssembledFile& f : files) plat_remove_file(folder + "/" + f.name);
  plat_remove_dir(folder);
}

void BM_ScriptArithmeticLoop(benchmark::State& state) {
  run_loop(state, ARITHMETIC_LOOP,
           static_cast<int>(static_cast<long long>(STATEMENTS) * (STATEMENTS + 1) / 2 % (1LL << 32)));
}

// The last pass's rgb(1000000, 1, 2): red clamped to 255.
void BM_ScriptCommandLoop(benchmark::State& state) { run_loop(state, COMMAND_LOOP, static_cast<int>(0xFFFF0102u)); }

}  // namespace

BENCHMARK(BM_ScriptArithmeticLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptCommandLoop)->Unit(benchmark::kMillisecond);
