// Stand-ins until the UI colours are built.
#include "data/uicolors.h"

void LoadUIColors(int* colours, int) {
  for (int i = 0; i < 63; ++i) colours[i] = i == 0 ? 0 : 15;
}
