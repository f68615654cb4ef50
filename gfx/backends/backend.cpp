// The backend table, the order of trying, and loading a backend into the slots.
#include "gfx/backends/backend.h"

#include <dlfcn.h>

#include <cstring>

#include "data/debug_log.h"
#include "game/command_line.h"
#include "gfx/backends/gfx_px.h"
#include "gfx/backends/gfx_sdl.h"
#include "gfx/backends/x_guard.h"
#include "gfx/input.h"
#include "platform/platform.h"

GfxBackendInfo backend_sdl = {"sdl", "", gfx_sdl_setprocs, 0, nullptr};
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
  if (current_backend) backend_unload(current_backend);
  current_backend = nullptr;
  backend_order[0] = &backend_sdl;
  backend_order[1] = &backend_directx;
  backend_order[2] = &backend_px;
  music_backend_name = "sdl";
  music_backend_info = "music_sdl";
}

void backend_prefer(GfxBackendInfo* entry) {
  for (int i = 2; i > 0; --i)
    if (backend_order[i] == entry) {
      backend_order[i] = backend_order[i - 1];
      backend_order[i - 1] = entry;
    }
}

void backend_unload(GfxBackendInfo* entry) {
  if (!entry || !entry->library_handle) return;
  // The slots may point into the library: none of them may outlive it.
  if (entry == current_backend) backend_clear_slots();
  dlclose(entry->library_handle);
  entry->library_handle = nullptr;
}

// Looks up one export; a missing one gives none.
template <typename Fn>
static void take_export(void* handle, const char* name, Fn& slot) {
  slot = reinterpret_cast<Fn>(dlsym(handle, name));
}

bool backend_load_dll(GfxBackendInfo* entry, const std::string& file) {
  if (entry->library_handle) return true;
  std::string path = plat_path_join(backend_library_folder(), file);
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return false;
  take_export(handle, "gfx_getversion", gfx_getversion);
  int version = gfx_getversion ? gfx_getversion() : 0;
  if (!(version & 1)) {
    debug("gfx_version: does not support v1--reports v" + std::to_string(version));
    gfx_getversion = nullptr;
    dlclose(handle);
    return false;
  }
  take_export(handle, "gfx_init", gfx_init);
  take_export(handle, "gfx_close", gfx_close);
  take_export(handle, "gfx_showpage", gfx_showpage);
  take_export(handle, "gfx_setpal", gfx_setpal);
  take_export(handle, "gfx_screenshot", gfx_screenshot);
  take_export(handle, "gfx_setwindowed", gfx_setwindowed);
  take_export(handle, "gfx_windowtitle", gfx_windowtitle);
  take_export(handle, "gfx_getwindowstate", gfx_getwindowstate);
  take_export(handle, "gfx_setoption", gfx_setoption);
  take_export(handle, "gfx_describe_options", gfx_describe_options);
  take_export(handle, "io_init", io_init);
  take_export(handle, "io_pollkeyevents", io_pollkeyevents);
  take_export(handle, "io_waitprocessing", io_waitprocessing);
  take_export(handle, "io_keybits", io_keybits);
  take_export(handle, "io_updatekeys", io_updatekeys);
  take_export(handle, "io_mousebits", io_mousebits);
  take_export(handle, "io_getmouse", io_getmouse);
  take_export(handle, "io_setmouse", io_setmouse);
  take_export(handle, "io_setmousevisibility", io_setmousevisibility);
  take_export(handle, "io_mouserect", io_mouserect);
  take_export(handle, "io_readjoysane", io_readjoysane);
  if (!io_pollkeyevents) io_pollkeyevents = default_io_pollkeyevents;
  if (!io_waitprocessing) io_waitprocessing = default_io_waitprocessing;
  if (!io_updatekeys) io_updatekeys = default_io_updatekeys;
  if (!io_getmouse) io_getmouse = default_io_getmouse;
  bool polling = false;
  if (!io_keybits) {
    io_keybits = default_io_keybits;
    polling = true;
  }
  if (!io_mousebits) {
    io_mousebits = default_io_mousebits;
    polling = true;
  }
  entry->library_handle = handle;
  entry->needs_polling = polling ? 1 : 0;
  return true;
}

bool backend_load(GfxBackendInfo* entry) {
  if (entry == current_backend) return true;
  if (current_backend) {
    backend_unload(current_backend);
    current_backend = nullptr;
  }
  backend_clear_slots();
  if (!entry->slot_filler) {
    std::string lib = entry->library_name[0] ? entry->library_name : std::string("gfx_") + entry->name;
    if (!backend_load_dll(entry, lib + ".so")) {
      backend_clear_slots();
      return false;
    }
  } else if (!entry->slot_filler()) {
    return false;
  }
  current_backend = entry;
  backend_info = std::string("gfx_") + entry->name;
  gfx_backend_name = entry->name;
  needs_polling = entry->needs_polling != 0;
  return true;
}

bool backend_load_any(bool only_first) {
  if (current_backend) return true;
  for (GfxBackendInfo* entry : backend_order) {
    if (backend_load(entry)) return true;
    if (only_first) return false;
  }
  show_text_and_exit("Could not load any graphic backend! (Who forgot to compile without at least gfx_px?)", 1);
  return false;
}

void backend_init(GfxTerminateFn terminate, const char* icon_name) {
  for (GfxBackendInfo* entry : backend_order) {
    if (!backend_load(entry)) continue;
    char info[256];
    std::memset(info, 0, sizeof info);
    debug_minor(std::string("Initialising gfx_") + entry->name + "...");
    x_guard_install();  // also undoes what a backend that failed to start left behind
    if (gfx_init && gfx_init(terminate, icon_name, info, sizeof info)) {
      info[sizeof info - 1] = 0;
      backend_info += info;
      debug_minor(backend_info);
      return;
    }
    info[sizeof info - 1] = 0;
    backend_unload(entry);
    current_backend = nullptr;
    debug(info);
  }
  show_text_and_exit("No working graphic backend!", 1);
}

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
    if (gfx_setwindowed) gfx_setwindowed(1);
    return 1;
  }
  if (option == "f" || option == "fullscreen") {
    if (gfx_setwindowed) gfx_setwindowed(0);
    return 1;
  }
  return 0;
}
