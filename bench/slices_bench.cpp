// Slice trees of 1000 slices: placing them alone (containers, which draw
// nothing), and placing and drawing them (rectangles and texts, half of the
// groups clipped).
#include <benchmark/benchmark.h>

#include "gfx/pages.h"
#include "slices/slice.h"
#include "slices/slice_layout.h"
#include "slices/slice_types.h"

namespace {

constexpr int GROUPS = 40;
constexpr int PER_GROUP = 24;  // 40 groups + 960 children = 1000 slices with the root

// kind 0: containers only; 1: rectangles; 2: texts every fourth child.
Slice* build_tree(int kind) {
  Slice* root = NewSliceByType(SL_ROOT, nullptr, 0);
  for (int g = 0; g < GROUPS - 1; ++g) {
    Slice* group = NewSliceByType(SL_CONTAINER, root, 0);
    group->X = (g % 8) * 40;
    group->Y = (g / 8) * 40;
    group->Width = group->Height = 40;
    group->PaddingLeft = group->PaddingTop = 2;
    group->Clip = kind != 0 && g % 2 ? -1 : 0;
    for (int i = 0; i < PER_GROUP; ++i) {
      int type = kind == 0 ? SL_CONTAINER : (kind == 2 && i % 4 == 0 ? SL_TEXT : SL_RECTANGLE);
      Slice* s = NewSliceByType(type, group, 0);
      s->X = (i % 6) * 7;
      s->Y = (i / 6) * 9;
      s->AlignHoriz = i % 3;
      s->AnchorVert = i % 2;
      if (type == SL_RECTANGLE) {
        s->Width = s->Height = 8;
        ChangeRectangleSlice(s, -2, 10 + i, 20 + g, -1, 0);
      } else if (type == SL_TEXT) {
        ChangeTextSlice(s, "Ab", 5, 0, 0, 0);
      } else {
        s->Width = s->Height = 8;
      }
    }
  }
  // The last group fills the root, to count a Fill placement too.
  Slice* fill = NewSliceByType(SL_CONTAINER, root, 0);
  fill->Fill = -1;
  for (int i = 0; i < PER_GROUP; ++i) NewSliceByType(SL_CONTAINER, fill, 0);
  return root;
}

void run(benchmark::State& state, int kind) {
  pages_start();
  Slice* root = build_tree(kind);
  for (auto _ : state) {
    DrawSlice(root, 0);
    benchmark::DoNotOptimize(root->FirstChild->FirstChild->ScreenX);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  DeleteSlice(root);
  pages_release_all();
}

void BM_SliceTree1000Layout(benchmark::State& state) { run(state, 0); }
BENCHMARK(BM_SliceTree1000Layout);

void BM_SliceTree1000DrawRectangles(benchmark::State& state) { run(state, 1); }
BENCHMARK(BM_SliceTree1000DrawRectangles);

void BM_SliceTree1000DrawRectanglesAndTexts(benchmark::State& state) { run(state, 2); }
BENCHMARK(BM_SliceTree1000DrawRectanglesAndTexts);

}  // namespace
