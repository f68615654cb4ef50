// The backend table, the order of trying, and loading a backend into the slots.
#include "gfx/backends/backend.h"

#include <dlfcn.h>

#include <cstring>

#include "data/debug_log.h"
#include "gfx/backends/gfx_px.h"
#include "gfx/backends/gfx_sdl.h"
#include "gfx/backends/x_guard.h"
#include "gfx/input.h"
#include "platform/platform.h"

// Chooses a graphics backend and points the shared gfx slots at its functions, either through a
// built-in slot filler or by looking up the exports of a shared library. backend_order holds the
// order of trying, which options can change before backend_init walks it until one backend both
// loads and starts. At most one backend is current, and the previous one is unloaded before the
// next fills the slots.
GfxBackendInfo backend_sdl = {"sdl", "", gfx_sdl_setprocs, 0, nullptr};
// With neither a slot filler nor a library name, this entry is loaded from "gfx_directx.so".
GfxBackendInfo backend_directx = {"directx", "", nullptr, 0, nullptr};
GfxBackendInfo backend_px = {"px", "", gfx_px_setprocs, 1, nullptr};
GfxBackendInfo* backend_order[3] = {&backend_sdl, &backend_directx, &backend_px};
GfxBackendInfo* current_backend = nullptr;
bool needs_polling = false;
std::string gfx_backend_name;
std::string backend_info;
std::string music_backend_name;
std::string music_backend_info;

static std::string library_folder_override;

void backend_set_library_folder(const std::string& folder) { library_folder_override = folder; }
std::string backend_library_folder() {
  return library_folder_override.empty() ? plat_program_folder() : library_folder_override;
}

void backend_table_init() {
  // Unloading comes before the pointer is reset, since backend_unload clears the slots only for
  // the current backend.
  if (current_backend) backend_unload(current_backend);
  current_backend = nullptr;
  backend_order[0] = &backend_sdl;
  backend_order[1] = &backend_directx;
  backend_order[2] = &backend_px;
  music_backend_name = "sdl";
  music_backend_info = "music_sdl";
}

void backend_prefer(GfxBackendInfo* entry) {
  // Walking from the end carries the entry to the front by swaps, and the others keep their order:
  // preferring px turns sdl, directx, px into sdl, px, directx and then px, sdl, directx. An entry
  // already in front stays there.
  for (int i = 2; i > 0; --i)
    if (backend_order[i] == entry) {
      backend_order[i] = backend_order[i - 1];
      backend_order[i - 1] = entry;
    }
}

void backend_unload(GfxBackendInfo* entry) {
  // Built-in backends have no handle and return here with their slots still set; backend_load
  // clears those before filling them anew.
  if (!entry || !entry->library_handle) return;
  // The slots may point into the library: none of them may outlive it.
  if (entry == current_backend) backend_clear_slots();
  dlclose(entry->library_handle);
  entry->library_handle = nullptr;
}

bool backend_load_dll(GfxBackendInfo* entry, const std::string& file) {
  if (entry->library_handle) return true;
  std::string path = plat_path_join(backend_library_folder(), file);
  // RTLD_NOW makes a library with unresolved functions fail here and not at a later call;
  // RTLD_LOCAL keeps its symbols from serving other libraries.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return false;
  gfx_getversion = reinterpret_cast<gfx_getversion_fn>(dlsym(handle, "gfx_getversion"));
  int version = gfx_getversion ? gfx_getversion() : 0;
  // Bit 0 stands for support of v1: versions 1 and 3 pass, 2 fails, and a library without
  // gfx_getversion counts as 0.
  if (!(version & 1)) {
    debug("gfx_version: does not support v1--reports v" + std::to_string(version));
    // Reset before the library closes, as the pointer leads into its code.
    gfx_getversion = nullptr;
    dlclose(handle);
    return false;
  }
  // Every slot a library may export, by its name (gfx_getversion again, to the same address).
  bool polling = false;
  for (const GfxSlot& slot : gfx_slot_table) {
    if (slot.source == SLOT_BUILT_IN) continue;
    void* entry_point = dlsym(handle, slot.name);
    // A missing export takes the slot's fallback, and a fallback for a polled slot makes the whole
    // backend need polling. With no fallback the slot is set to null, which is why callers test
    // slots such as gfx_setwindowed first.
    if (!entry_point && slot.fallback()) {
      entry_point = slot.fallback();
      if (slot.source == SLOT_LIBRARY_POLLED) polling = true;
    }
    slot.set(entry_point);
  }
  entry->library_handle = handle;
  entry->needs_polling = polling ? 1 : 0;
  return true;
}

// The library file of an entry without a slot filler.
static std::string library_file(const GfxBackendInfo* entry) {
  return (entry->library_name[0] ? entry->library_name : std::string("gfx_") + entry->name) + ".so";
}

bool backend_available(const GfxBackendInfo* entry) {
  // For a library this checks only that the file exists; loading it can still fail.
  return entry->slot_filler || plat_is_file(plat_path_join(backend_library_folder(), library_file(entry)));
}

bool backend_load(GfxBackendInfo* entry) {
  if (entry == current_backend) return true;
  // The old backend goes before the new one is tried, so a failed load leaves no backend current.
  if (current_backend) {
    backend_unload(current_backend);
    current_backend = nullptr;
  }
  backend_clear_slots();
  if (!entry->slot_filler) {
    if (!backend_load_dll(entry, library_file(entry))) {
      backend_clear_slots();
      return false;
    }
  } else if (!entry->slot_filler()) {
    return false;
  }
  current_backend = entry;
  backend_info = std::string("gfx_") + entry->name;
  gfx_backend_name = entry->name;
  // Read after loading, because backend_load_dll works out the entry's value from the exports it
  // finds.
  needs_polling = entry->needs_polling != 0;
  return true;
}

bool backend_load_any(bool only_first) {
  if (current_backend) return true;
  for (GfxBackendInfo* entry : backend_order) {
    if (backend_load(entry)) return true;
    // With only_first, a failure at the head of the order is left to the caller, so a backend
    // named by option is not replaced by the next in line.
    if (only_first) return false;
  }
  show_text_and_exit("Could not load any graphic backend! (Who forgot to compile without at least gfx_px?)", 1);
  return false;
}

void backend_init(GfxTerminateFn terminate, const char* icon_name) {
  for (GfxBackendInfo* entry : backend_order) {
    // A backend already loaded by an option passes at once if it heads the order, and is then only
    // initialised.
    if (!backend_load(entry)) continue;
    char info[256];
    std::memset(info, 0, sizeof info);
    debug_minor(std::string("Initialising gfx_") + entry->name + "...");
    x_guard_install();  // also undoes what a backend that failed to start left behind
    if (gfx_init && gfx_init(terminate, icon_name, info, sizeof info)) {
      // Ends the text within the buffer even if the backend filled it to the last byte.
      info[sizeof info - 1] = 0;
      backend_info += info;
      debug_minor(backend_info);
      return;
    }
    info[sizeof info - 1] = 0;
    // Loaded but not started: it is dropped, so that the next backend_load starts with no current
    // backend.
    backend_unload(entry);
    current_backend = nullptr;
    debug(info);
  }
  show_text_and_exit("No working graphic backend!", 1);
}

// The result tells how much was used: 2 for the option with its value, 1 for the option alone, 0
// when it was not handled here.
int backend_option(const std::string& option, const std::string& value) {
  if (option == "gfx") {
    if (value == "alleg" || value == "allegro" || value == "sdlpp" || value == "sdl++") {
      show_text_and_exit("gfx_" + value + " support is not enabled in this build", 1);
      return 2;
    }
    GfxBackendInfo* entry = value == "directx" ? &backend_directx
                            : value == "px"    ? &backend_px
                            : value == "sdl"   ? &backend_sdl
                                               : nullptr;
    if (!entry) {
      show_text_and_exit("\"" + value + "\" is not a valid graphics backend", 1);
      return 2;
    }
    backend_prefer(entry);
    if (!backend_load_any(true)) show_text_and_exit("gfx_" + value + " could not be loaded!", 1);
    return 2;
  }
  // A backend must be current before any backend option is applied.
  if (!backend_load_any(false)) return 0;
  if (option == "w" || option == "windowed") {
    // A backend without this slot ignores the request, but the option still counts as used.
    if (gfx_setwindowed) gfx_setwindowed(1);
    return 1;
  }
  if (option == "f" || option == "fullscreen") {
    if (gfx_setwindowed) gfx_setwindowed(0);
    return 1;
  }
  return 0;
}
