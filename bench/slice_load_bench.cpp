// Loading a slice tree whose root has many children: the time per child stays
// the same as the count grows (a file may hold millions of them).
#include <benchmark/benchmark.h>

#include "data/reload.h"
#include "slices/slice.h"
#include "slices/slice_save.h"

namespace {

void BM_SliceLoadManyChildren(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Document* doc = CreateDocument();
  Node* root = CreateNode(doc, "");
  SetRootNode(doc, root);
  SaveProp(root, "type", "Container");
  Node* kids = AddChild(root, CreateNode(doc, "children"));
  for (int i = 0; i < n; ++i) SaveProp(AddChild(kids, CreateNode(doc, "")), "type", "Container");
  for (auto _ : state) {
    Slice* sl = NewSlice(nullptr);
    SliceLoadFromNode(sl, root);
    benchmark::DoNotOptimize(sl->NumChildren);
    state.PauseTiming();
    DeleteSlice(sl, 0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
  FreeDocument(doc);
}

}  // namespace

BENCHMARK(BM_SliceLoadManyChildren)->RangeMultiplier(4)->Range(1000, 64000)->Complexity();
