// The backend table: which graphics backends exist, the order they are tried
// in, loading one into the slots, and the options that choose them.
#pragma once

#include <string>

#include "gfx/backends/gfx_slots.h"

// One known backend. A built-in backend has a slot filler; a library backend
// is "gfx_" + name (or its library name) + ".so" in the program folder.
struct GfxBackendInfo {
  const char* name;
  const char* library_name;   // empty: "gfx_" + name
  int (*slot_filler)();       // fills all slots, true on success; none for a library
  int needs_polling;
  void* library_handle;
};

extern GfxBackendInfo backend_sdl, backend_directx, backend_px;
// The order of trying, initially sdl, directx, px.
extern GfxBackendInfo* backend_order[3];
extern GfxBackendInfo* current_backend;
// True when the current backend needs the input polling thread.
extern bool needs_polling;
extern std::string gfx_backend_name;
extern std::string backend_info;
extern std::string music_backend_name;
extern std::string music_backend_info;

// Module start-up: builds the backend table before anything else runs.
void backend_table_init();
// Moves the entry to the front of the order, the others keeping theirs.
void backend_prefer(GfxBackendInfo* entry);
// Makes the entry current; false when its library or slot filler fails.
bool backend_load(GfxBackendInfo* entry);
// True when the entry is built in or its library file is in the library folder.
bool backend_available(const GfxBackendInfo* entry);
// Frees the entry's library, if it has one.
void backend_unload(GfxBackendInfo* entry);
// Loads a library backend from the file (a name in the library folder); false
// when it cannot be loaded or does not support interface version 1.
bool backend_load_dll(GfxBackendInfo* entry, const std::string& file);
// True when a backend is current or one of the order loads; with only_first,
// false after the first fails. Ends the program when none loads.
bool backend_load_any(bool only_first);
// Chooses and initialises the backend of the run; never returns without one.
void backend_init(GfxTerminateFn terminate, const char* icon_name);
// The command-line handler of "-gfx", "-w" and "-f": 0 not its option, 1 or 2 arguments used.
int backend_option(const std::string& option, const std::string& value);

// The folder library backends are loaded from: the program folder unless a
// test set another ("" restores the program folder).
void backend_set_library_folder(const std::string& folder);
std::string backend_library_folder();
// Puts the defaults of this layer into every slot that has one, and empties the rest.
void backend_clear_slots();

extern "C" {
// The defaults of the slots that have one.
int default_gfx_getresize(int* width, int* height);
void default_gfx_setresizable(int resizable);
void default_io_pollkeyevents();
void default_io_waitprocessing();
void default_io_updatekeys(int* keys);
void default_io_getmouse(int* x, int* y, int* wheel, int* buttons);
}
