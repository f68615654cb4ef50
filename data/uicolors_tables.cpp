// The built-in UI colour tables.
#include "data/uicolors.h"

int uicolors[UI_COLOR_COUNT];

// Fills entries 0 to 17; the box pairs then fill 18 to 47, and the border entries 48 to 62 are set
// to 0. Changing the length means changing the loops and the role constants too.
static const int kDefaultHead[18] = {0, 144, 80, 110, 240, 102, 144, 244, 215, 242, 67, 212, 215, 240, 0, 220, 110, 0};
static const int kDefaultBoxes[UI_BOX_STYLES][2] = {
    {242, 40}, {211, 221}, {83, 90},   {182, 173}, {100, 159}, {115, 60},  {132, 156}, {98, 105},
    {195, 204}, {70, 66},  {217, 210}, {87, 82},   {108, 232}, {54, 116},  {48, 160},
};
static const int kOldHead[18] = {0, 7, 8, 14, 15, 6, 7, 1, 2, 18, 21, 35, 37, 15, 240, 10, 14, 240};

void DefaultUIColors(int* colours) {
  for (int i = 0; i < 18; ++i) colours[i] = kDefaultHead[i];
  for (int s = 0; s < UI_BOX_STYLES; ++s) {
    colours[UI_BOX_BACKGROUND0 + 2 * s] = kDefaultBoxes[s][0];
    colours[UI_BOX_EDGE0 + 2 * s] = kDefaultBoxes[s][1];
  }
  for (int i = UI_BOX_BORDER0; i < UI_COLOR_COUNT; ++i) colours[i] = 0;
}

void OldDefaultUIColors(int* colours) {
  for (int i = 0; i < 18; ++i) colours[i] = kOldHead[i];
  for (int s = 0; s < UI_BOX_STYLES; ++s) {
    // Backgrounds and edges step by 16 per style: style 0 gets 18 and 28, style 14 gets 242 and
    // 252, so all stay within a byte.
    colours[UI_BOX_BACKGROUND0 + 2 * s] = 16 * s + 18;
    colours[UI_BOX_EDGE0 + 2 * s] = 16 * s + 28;
  }
  for (int i = UI_BOX_BORDER0; i < UI_COLOR_COUNT; ++i) colours[i] = 0;
}

int uicolor(int index) {
  // Clamping keeps a bad index inside the array: -3 reads entry 0 and 70 reads entry 62.
  if (index < 0) index = 0;
  if (index >= UI_COLOR_COUNT) index = UI_COLOR_COUNT - 1;
  return uicolors[index];
}

int clamp_box_style(int style) {
  if (style < 0) return 0;
  if (style >= UI_BOX_STYLES) return UI_BOX_STYLES - 1;
  return style;
}
