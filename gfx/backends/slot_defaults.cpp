// The defaults of the slots that have one, and clearing the slots.
#include "gfx/backends/backend.h"

extern "C" {
int default_gfx_getresize(int*, int*) { return 0; }
void default_gfx_setresizable(int) {}
void default_io_pollkeyevents() {}
void default_io_waitprocessing() {}
void default_io_updatekeys(int*) {}
void default_io_getmouse(int*, int*, int*, int*) {}
}

void backend_clear_slots() {
  for (const GfxSlot& slot : gfx_slot_table) slot.set(slot.source == SLOT_BUILT_IN ? slot.fallback() : nullptr);
}
