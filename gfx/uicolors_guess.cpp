// Guessing UI colours for a master palette: the entries nearest to standard colours.
#include "gfx/uicolors_guess.h"

#include "data/uicolors.h"
#include "gfx/bmp.h"
#include "gfx/palette.h"

// Red, green, blue of entries 0..47 for the guesser.
static const unsigned char kGuessRGB[48][3] = {
    {0, 0, 0},       {161, 156, 176}, {79, 89, 90},    {255, 252, 98},  {255, 255, 255}, {142, 107, 0},
    {161, 156, 176}, {0, 59, 149},    {34, 139, 34},   {0, 29, 72},     {21, 50, 137},   {21, 76, 21},
    {34, 139, 34},   {255, 255, 255}, {0, 0, 0},       {107, 235, 97},  {255, 252, 98},  {0, 0, 0},
    {0, 29, 72},     {128, 132, 208}, {18, 61, 18},    {152, 250, 144}, {80, 0, 0},      {255, 127, 127},
    {79, 122, 84},   {211, 248, 142}, {94, 70, 0},     {241, 234, 137}, {71, 23, 71},    {223, 144, 255},
    {118, 53, 44},   {211, 165, 96},  {45, 34, 0},     {215, 161, 0},   {77, 56, 54},    {246, 210, 182},
    {33, 121, 211},  {14, 32, 89},    {60, 178, 58},   {14, 48, 14},    {191, 0, 0},     {52, 0, 0},
    {255, 221, 48},  {205, 131, 22},  {130, 54, 172},  {95, 31, 95},    {47, 52, 46},    {186, 171, 193},
};

// The result depends on master_palette as it stands at the call, so this must run again when the
// palette changes. The caller's array needs room for UI_COLOR_COUNT ints, since old values in it
// are overwritten.
void GuessDefaultUIColors(int* colours) {
  // Rows are searched one by one, so equal rows such as 1 and 6 end up with the same palette
  // index.
  for (int i = 0; i < 48; ++i)
    colours[i] = nearest_colour(master_palette, kGuessRGB[i][0], kGuessRGB[i][1], kGuessRGB[i][2]);
  // Clearing the rest leaves no old entry behind.
  for (int i = UI_BOX_BORDER0; i < UI_COLOR_COUNT; ++i) colours[i] = 0;
}

