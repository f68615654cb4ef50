// Guessing UI colours for the current master palette.
#pragma once

// Entries 0..47 nearest to the standard colours in the current master palette; 48..62 zero.
void GuessDefaultUIColors(int* colours);
