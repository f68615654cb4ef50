// The package upgrade: brings the unpacked package (or a package folder played
// in place) up to the current format when it is opened.
#pragma once

// After the general data are loaded: the format steps, the new lumps, record
// sizes and one-time repairs, the record-count checks, then the general data
// written back. font is the running game's font, which an old package replaces.
// A working folder that cannot be written is logged and left as it is.
void upgrade_package(int* font);
// Writes gen to the ".gen" lump: words 0..360 over what the lump held, its
// other words (361 on) kept, at least 500 words.
void write_upgraded_general_data();
