// The general data of the opened package.
#pragma once

// When a package opens: fills gen from the ".gen" lump; a missing lump goes to
// the fatal-error screen and leaves gen as it was.
void load_general_data();
