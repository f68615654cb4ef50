// The upgrade phase that completes an unpacked package for this program: the
// lumps older packages lack, every record size in "binsize.bin" with the lumps
// whose records grew, default menus and UI colours, and the newest password
// layout. Each step does nothing when its lump is present.
#pragma once

#include <string>

// The version text written as line 2 of a new "archinym.lmp".
extern const char* const ARCHINYM_VERSION_TEXT;

// The whole phase, in its order.
void add_new_lumps();
// Line 1 of "archinym.lmp" for a lump prefix: the prefix when it holds only
// lower-case letters, digits, "_" and "-", else "" (nothing is written).
std::string archinym_line_for(const std::string& prefix);
// The last song that has a name, an old song lump or a MIDI file (1..99); -1 when none.
int last_named_song(const std::string (&names)[100]);
