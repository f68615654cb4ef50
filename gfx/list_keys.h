// Keyboard helpers of lists and editors: a list cursor kept in view, integer
// entry with digits, sign keys and copy and paste, and the confirm test. They
// read key_state for the current poll and draw nothing.
#pragma once

extern int int_clipboard;  // copy and paste between integer fields

// Start-up, tests: the clipboard empties.
void list_keys_reset();

// Arrows wrap, paging stops at the ends, Home and End jump; top follows the
// cursor (entries top..top + page size are shown). 1 when cursor or top changed.
int menu_cursor_keys(int& cursor, int& top, int first, int last, int page_size);
// Less and more keys (scancodes, 0 none) step with wrapping; otherwise digits,
// Backspace, the sign keys, copy and paste; the value ends within min..max.
// 1 when the value changed.
int int_entry_keys(int& value, int min, int max, int less_key = 0, int more_key = 0);
// -1 when Enter or Space is newly pressed or repeating, else 0.
int confirm_key_pressed();
