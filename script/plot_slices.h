// The scripts' handle table of slices: a script names a slice by its slot
// here, never by pointer. This module hands out handles, checks the handles
// scripts pass back, and creates the slices script commands make.
#pragma once

#include <vector>

struct Slice;

extern std::vector<Slice*> plotslices;  // entries 1..upper bound; entry 0 unused

// Handles never go past this, so a script making slices in a loop is told
// (a level-4 "invalid number of slices") instead of filling the memory.
constexpr int PLOTSLICE_LIMIT = 131072;

// Start-up, leaving a package, tests: the table back to 1..64, all empty.
// Slices still in the table lose their handles (TableSlot 0).
void init_plotslices();

// Installed as the slices' table-release hook: a slice being deleted clears the
// slot it names when that slot holds it, and reports a bad or mismatched slot
// as a script error (level 7); the deletion goes on either way.
void release_plot_slice(Slice* sl);

// A new handle for a slice that has none: the lowest empty slot, the table
// growing by 32 when full; 0 (reported) for null, a slice with a handle, or
// when PLOTSLICE_LIMIT handles are in use.
int create_plotslice_handle(Slice* sl);
// 0 for null; the slice's handle, given out now when it has none.
int find_or_create_plotslice_handle(Slice* sl);
// The live slice of a handle, null when none; no message.
Slice* plotslice_at(int handle);

// The checks of slice commands: true when they pass, else reported once
// (prefixed with the running command's name) at the level stated.
bool check_plotslice_handle(int handle, int level);
// The handle's slice when check_plotslice_handle passes, else null.
Slice* checked_plotslice(int handle, int level);
bool check_sprite_slice_handle(int handle);
bool check_rect_slice_handle(int handle);
bool check_text_slice_handle(int handle);
bool check_resizeable_slice_handle(int handle, bool fill_allowed);
bool valid_spriteslice_dat(Slice* sl);
// True when a script may free or move the slice: it and every slice under it
// were made by scripts. Otherwise the game still draws one of them, and the
// level-4 report "<command>: invalid game's own slice <handle>" is given.
bool check_script_owned_slice(int handle);

// A new slice of the type as the last child of the script layer, marked as
// the scripts' own; its handle, 0 (reported) when the table is full or there
// is no game.
int new_script_slice_handle(int type);
// A new sprite slice of the kind, set and palette; 0 (reported) for a set
// number past the kind's last set.
int new_sprite_slice_handle(int kind, int number, int palette);
// ChangeSpriteSlice on the handle's slice after the handle and set checks.
void change_sprite_slice(int handle, int kind, int number, int palette, int frame, int fliph, int flipv);
// ChangeRectangleSlice on the handle's slice, which must be a rectangle.
void set_rect_style_field(int handle, int style, int bgcol, int fgcol, int border, int translucent);
