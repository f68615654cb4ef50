// The slice commands as a script performs them, through the command chain:
// 5,000 rectangles made in the script layer, placed, sorted by y and
// hit-tested, then freed; and 100,000 containers made and freed, whose time
// per slice should not grow with their number.
#include <benchmark/benchmark.h>

#include <initializer_list>

#include "script/commands/command_families.h"
#include "script/plot_slices.h"
#include "script/script_args.h"
#include "script/script_services.h"
#include "slices/slice.h"

namespace {

int cmd(int id, std::initializer_list<int> args) {
  int k = 0;
  for (int a : args) command_args[k++] = a;
  script_result = 0;
  perform_command(id);
  return script_result;
}

struct GameTree {
  GameTree() {
    set_slice_table_release_hook(release_plot_slice);
    error_suppression_level = 999;
    SetupSliceModule();
    SetupGameSlices();
    init_plotslices();
  }
  ~GameTree() {
    DestroyGameSlices(0);
    init_plotslices();
  }
};

void BM_SortAndHitTestChildren(benchmark::State& state) {
  GameTree tree;
  const int n = static_cast<int>(state.range(0));
  const int layer = cmd(360, {});
  int found = 0;
  for (auto _ : state) {
    unsigned x = 12345;
    for (int i = 0; i < n; ++i) {
      const int h = cmd(370, {8, 8, -1});
      x = x * 1103515245u + 12345u;
      cmd(350, {h, static_cast<int>(x >> 8) % 312});
      cmd(351, {h, static_cast<int>(x >> 20) % 192});
    }
    cmd(405, {layer});
    found = cmd(433, {layer, 160, 100, -1, 0});
    benchmark::DoNotOptimize(cmd(433, {layer, 160, 100, found / 2, 0}));
    for (int h = 1; h <= n + 1; ++h)
      if (h != layer) cmd(361, {h});
  }
  state.counters["hits"] = found;
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SortAndHitTestChildren)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_MakeAndFreeContainers(benchmark::State& state) {
  GameTree tree;
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) cmd(364, {1, 1});
    for (int h = 1; h <= n; ++h) cmd(361, {h});
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MakeAndFreeContainers)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
