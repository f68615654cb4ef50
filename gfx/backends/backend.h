// The backend table: which graphics backends exist, the order they are tried
// in, loading one into the slots, and the options that choose them.
#pragma once

#include "gfx/backends/gfx_slots.h"

// True when the current backend needs the input polling thread.
extern bool needs_polling;

// Module start-up: builds the backend table before anything else runs.
void backend_table_init();
// Chooses and initialises the backend of the run; never returns without one.
void backend_init(GfxTerminateFn terminate, const char* icon_name);
