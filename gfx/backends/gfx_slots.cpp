/*
 * Defines the slot pointers, empty at start, and the table that reads and fills them without
 * knowing their types. Both are generated from GFX_BACKEND_SLOTS, so a new slot appears in each,
 * in the same order.
 */
#include "gfx/backends/gfx_slots.h"

#include "gfx/backends/backend.h"
#include "gfx/input.h"

#define GFX_SLOT_DEFINE(slot, ...) slot##_fn slot = nullptr;
GFX_BACKEND_SLOTS(GFX_SLOT_DEFINE)
#undef GFX_SLOT_DEFINE

// The casts to the slot's type check each default's signature against its slot.
#define GFX_SLOT_ENTRY(slot, result, parameters, source, fallback_fn, contract)                  \
  {#slot, source, contract, []() -> void* { return reinterpret_cast<void*>(slot); },              \
   [](void* entry) { slot = reinterpret_cast<slot##_fn>(entry); },                                \
   []() -> void* { return reinterpret_cast<void*>(static_cast<slot##_fn>(fallback_fn)); }},
constinit const GfxSlot gfx_slot_table[GFX_SLOT_COUNT] = {GFX_BACKEND_SLOTS(GFX_SLOT_ENTRY)};
#undef GFX_SLOT_ENTRY
