// The 63 UI colour indices of the current master palette: their built-in
// tables and the per-palette records of "uicolors.bin".
#pragma once

constexpr int UI_COLOR_COUNT = 63;
constexpr int UI_BOX_STYLES = 15;  // box styles 0..14

// Roles of the entries that the drawing code names.
constexpr int UI_BACKGROUND = 0;
// The menus' and screens' entries: a caption, a disabled one, the selected
// entry and the selected disabled one, and a highlight; the last three flash,
// + a toggle (0 or 1) flipped every tick.
constexpr int UI_CAPTION = 1;
constexpr int UI_DISABLED = 2;
constexpr int UI_SELECTED = 3;           // + flash
constexpr int UI_SELECTED_DISABLED = 5;  // + flash
constexpr int UI_HIGHLIGHT = 7;          // + flash
constexpr int UI_TEXT = 13;
constexpr int UI_OUTLINE = 14;
constexpr int UI_BOX_BACKGROUND0 = 18;  // + 2 * style
constexpr int UI_BOX_EDGE0 = 19;        // + 2 * style
constexpr int UI_BOX_BORDER0 = 48;      // + style: border sprite set + 1, 0 none

extern int uicolors[UI_COLOR_COUNT];

// Start-up, title, fatal error, scripts: loads the colours of master palette n;
// the built-in defaults when "uicolors.bin" is missing or n is out of range.
void LoadUIColors(int* colours, int n);
// The upgrade: stores the colours as record n; logs and writes nothing when n is out of range.
void SaveUIColors(const int* colours, int n);
// Copies the built-in default table.
void DefaultUIColors(int* colours);
// Copies the table that packages made before "uicolors.bin" used.
void OldDefaultUIColors(int* colours);

// Entry `index` of the current table with the index clamped to 0..62, for
// indices that come from package or script data.
int uicolor(int index);
// A box style from package or script data clamped to 0..14.
int clamp_box_style(int style);
