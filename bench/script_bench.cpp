// The statement stepper on tight loops of one million statements, reported as
// nodes per second: each pass of the arithmetic loop evaluates six nodes (the
// body block, the assignment, its variable, the addition and its two reads),
// each pass of the command loop six too (a command of the common dispatcher,
// rgb, in place of the addition, with three arguments).
//
// Beside them the three workloads that tools/script_vs_lua.py compares with the
// same work in Lua 5.4 (BM_Lua*, when the benchmarks are built with it): the
// loop of a global sum, a 256 x 256 grid that reads and writes a global per
// cell, and one million calls of a one-argument script.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/temp_folder.h"
#include "platform/platform.h"
#include "script/script_services.h"
#include "tools/script_assembler.h"

#ifdef BENCH_WITH_LUA
#include <lua.hpp>
#endif

namespace {

constexpr int STATEMENTS = 1000000;
constexpr int NODES_PER_STATEMENT = 6;

const char* ARITHMETIC_LOOP = "(script 1 bench :vars 1 (do (for l0 1 1000000 1 (do (set g0 (add g0 l0))))))";
const char* COMMAND_LOOP = "(script 1 bench :vars 1 (do (for l0 1 1000000 1 (do (set g0 (cmd 265 l0 1 2))))))";
const char* GRID_LOOP =
    "(script 1 bench :vars 2 (do (for l0 0 255 1 (do (for l1 0 255 1 (do (set g0 (add g0 (mul l0 l1)))))))))";
const char* CALL_LOOP =
    "(script 1 bench :vars 1 (do (for l0 1 1000000 1 (do (set g0 (call 2 l0))))))"
    "(script 2 plusone :args 1 (do (return (add l0 1))))";

// The same work in Lua, the counter in a global.
const char* LUA_LOOP = "g0 = 0 for l0 = 1, 1000000 do g0 = g0 + l0 end";
const char* LUA_GRID = "g0 = 0 for y = 0, 255 do for x = 0, 255 do g0 = g0 + y * x end end";
const char* LUA_CALL = "function plusone(a) return a + 1 end g0 = 0 for l0 = 1, 1000000 do g0 = plusone(l0) end";

constexpr int LOOP_SUM = static_cast<int>(static_cast<long long>(STATEMENTS) * (STATEMENTS + 1) / 2 % (1LL << 32));
constexpr int GRID_SUM = 32640 * 32640;  // (0 + ... + 255) squared

// Runs script 1 of the source to its end once per iteration; skipped with the
// error when it does not assemble or does not leave expected_g0.
void run_script(benchmark::State& state, const char* source, int expected_g0) {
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
    script_tick_begin();
    start_script(1, 0, true, "bench", 0);
    stnext();
    benchmark::DoNotOptimize(script_globals[0]);
  }
  if (script_globals[0] != expected_g0) state.SkipWithError("the script did not run to its end");
  killscripts_and_cache();
  temp_folder = saved_temp;
  for (const AssembledFile& f : files) plat_remove_file(folder + "/" + f.name);
  plat_remove_dir(folder);
}

void run_loop(benchmark::State& state, const char* source, int expected_g0) {
  run_script(state, source, expected_g0);
  state.counters["nodes"] = benchmark::Counter(static_cast<double>(STATEMENTS) * NODES_PER_STATEMENT,
                                               benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ScriptArithmeticLoop(benchmark::State& state) { run_loop(state, ARITHMETIC_LOOP, LOOP_SUM); }

// The last pass's rgb(1000000, 1, 2): red clamped to 255.
void BM_ScriptCommandLoop(benchmark::State& state) { run_loop(state, COMMAND_LOOP, static_cast<int>(0xFFFF0102u)); }

void BM_ScriptGrid(benchmark::State& state) { run_script(state, GRID_LOOP, GRID_SUM); }

void BM_ScriptCalls(benchmark::State& state) { run_script(state, CALL_LOOP, STATEMENTS + 1); }

BENCHMARK(BM_ScriptArithmeticLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptCommandLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptCalls)->Unit(benchmark::kMillisecond);

#ifdef BENCH_WITH_LUA
// Runs the chunk once per iteration in one state; skipped when g0 is not expected_g0.
void run_lua(benchmark::State& state, const char* chunk, long long expected_g0) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  if (luaL_loadstring(L, chunk) != LUA_OK) {
    state.SkipWithError(lua_tostring(L, -1));
    lua_close(L);
    return;
  }
  int function = luaL_ref(L, LUA_REGISTRYINDEX);
  for (auto _ : state) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, function);
    lua_call(L, 0, 0);
  }
  lua_getglobal(L, "g0");
  if (lua_tointeger(L, -1) != expected_g0) state.SkipWithError("the chunk did not run to its end");
  lua_close(L);
}

void BM_LuaArithmeticLoop(benchmark::State& state) { run_lua(state, LUA_LOOP, 500000500000LL); }
void BM_LuaGrid(benchmark::State& state) { run_lua(state, LUA_GRID, GRID_SUM); }
void BM_LuaCalls(benchmark::State& state) { run_lua(state, LUA_CALL, STATEMENTS + 1); }

BENCHMARK(BM_LuaArithmeticLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaCalls)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
