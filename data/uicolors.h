// The 63 UI colour indices of the current master palette.
#pragma once

extern int uicolors[63];

// Loads the UI colours of palette n (-1 the built-in defaults) into the table.
void LoadUIColors(int* colours, int n);
