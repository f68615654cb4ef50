// Key symbols to scancodes (PC set 1, Esc 1 ... 127). There is one table, over
// the 323 key symbol values 0 to 322 that gfx_sdl receives; gfx_px names its X
// key symbols in the same symbol values and goes through the same table.
#pragma once

// The scancode of the physical US-keyboard key producing the symbol; 0 when the key is ignored.
int scancode_from_keysym(int sym);
// The key symbol (in the table's values) of an X key symbol; 0 when there is none.
int keysym_from_x(unsigned long xsym);
