// The characters that the typing keys give: the table that text entry and the
// lists' letter jumps read.
#pragma once

// key_chars[scancode][0] plain, [1] with Shift; 0 types nothing.
extern int key_chars[56][4];

// Start-up, before a package is chosen: fills key_chars for scancodes 2 to 53.
void build_key_chars();
