// The scripts' handle table of slices: a script names a slice by its slot here.
#pragma once

#include <vector>

struct Slice;

extern std::vector<Slice*> plotslices;  // entries 1..upper bound; entry 0 unused

// Installed as the slices' table-release hook: a slice being deleted clears the
// slot it names when that slot holds it, and reports a bad or mismatched slot
// as a script error (level 7); the deletion goes on either way.
void release_plot_slice(Slice* sl);
