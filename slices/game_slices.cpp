// The screen slice and the game's fixed tree of slices.
#include "data/debug_log.h"
#include "slices/slice.h"
#include "slices/slice_layout.h"

GameSliceRefs GameSlices;

// Never drawn, freed or placed: what orphans and AttachMode 1 slices are placed
// against. A static record, so it exists even before the module is set up.
static Slice screen_slice = [] {
  Slice s;
  s.Width = SLICE_SCREEN_W;
  s.Height = SLICE_SCREEN_H;
  s.ChildRefresh = DefaultChildRefresh;
  s.ChildDraw = DefaultChildDraw;
  return s;
}();

Slice* slice_screen() { return &screen_slice; }

void SetupSliceModule() {
  screen_slice.X = screen_slice.Y = 0;
  screen_slice.ScreenX = screen_slice.ScreenY = 0;
  screen_slice.Width = SLICE_SCREEN_W;
  screen_slice.Height = SLICE_SCREEN_H;
  SliceDebugForget(&screen_slice);
}

void SetupGameSlices() {
  // A tree still standing from an earlier game goes first, so it is not lost.
  if (GameSlices.Root) {
    debug("SetupGameSlices: the game slices already exist; replacing them");
    DestroyGameSlices(0);
  }
  GameSlices.Root = NewSliceByType(SL_ROOT, nullptr, 0);
  GameSlices.MapRoot = NewSliceByType(SL_CONTAINER, GameSlices.Root, SL_MAPROOT);
  for (int i = 0; i < 8; ++i) GameSlices.MapLayer[i] = NewSliceByType(SL_MAP, GameSlices.MapRoot, SL_MAP_LAYER0 - i);
  GameSlices.ScriptLayer = NewSliceByType(SL_SPECIAL, GameSlices.Root, SL_SCRIPT_LAYER);
  if (GameSlices.ScriptLayer) {
    GameSlices.ScriptLayer->Fill = -1;
    RefreshSliceScreenPos(GameSlices.ScriptLayer);
  }
  GameSlices.TextboxLayer = NewSliceByType(SL_SPECIAL, GameSlices.Root, SL_TEXTBOX_LAYER);
  if (GameSlices.TextboxLayer) {
    GameSlices.TextboxLayer->Fill = -1;
    RefreshSliceScreenPos(GameSlices.TextboxLayer);
  }
  GameSlices.StringLayer = NewSliceByType(SL_SPECIAL, GameSlices.Root, SL_STRING_LAYER);
}

void DestroyGameSlices(int log) {
  DeleteSlice(GameSlices.Root, log ? 1 : 0);
  GameSlices = GameSliceRefs{};
}
