// The order backends are tried in, the "-gfx", "-w" and "-f" options, the
// start-up stops, and loading library backends (built for the tests as
// gfx_<variant>.so in TEST_BACKEND_LIB_DIR).
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <map>
#include <string>
#include <vector>

#include "gfx/backends/backend.h"
#include "gfx/input.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/test_backend.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

std::map<std::string, bool> init_ok;  // fake built-in backends: does gfx_init succeed
std::vector<std::string> init_tried;
std::vector<std::string> windowed_calls;
std::vector<std::pair<std::string, int>> exits;  // show_text_and_exit: text and status
std::string filling;                              // the fake backend whose slots are in place

int fake_init(GfxTerminateFn, const char*, char* info, int len) {
  init_tried.push_back(filling);
  std::snprintf(info, static_cast<size_t>(len), "%s", init_ok[filling] ? ", fake" : "fake refused");
  return init_ok[filling] ? 1 : 0;
}
void fake_setwindowed(int w) { windowed_calls.push_back(filling + (w ? " windowed" : " fullscreen")); }

int fill_fake(const char* name) {
  backend_clear_slots();
  filling = name;
  gfx_init = fake_init;
  gfx_setwindowed = fake_setwindowed;
  return 1;
}
int fake_sdl_filler() { return fill_fake("sdl"); }
int fake_px_filler() { return fill_fake("px"); }

void record_exit(const std::string& text, int status) { exits.push_back({text, status}); }

std::string order_text() {
  std::string s;
  for (GfxBackendInfo* e : backend_order) s += std::string(s.empty() ? "" : " ") + e->name;
  return s;
}

class BackendTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_sdl = backend_sdl.slot_filler;
    saved_px = backend_px.slot_filler;
    backend_sdl.slot_filler = fake_sdl_filler;
    backend_px.slot_filler = fake_px_filler;
    reset();
  }
  // A fresh table with every fake backend starting.
  void reset() {
    backend_set_library_folder(TEST_BACKEND_LIB_DIR);
    set_show_text_exit_hook(record_exit);
    backend_table_init();
    init_ok = {{"sdl", true}, {"px", true}};
    init_tried.clear();
    windowed_calls.clear();
    exits.clear();
  }
  void TearDown() override {
    backend_table_init();
    backend_clear_slots();
    backend_sdl.slot_filler = saved_sdl;
    backend_px.slot_filler = saved_px;
    backend_set_library_folder("");
    set_show_text_exit_hook(nullptr);
  }
  int (*saved_sdl)() = nullptr;
  int (*saved_px)() = nullptr;
};

struct OrderCase {
  const char* label;
  std::vector<std::pair<std::string, std::string>> options;
  bool sdl_ok, px_ok, library_present;
  const char* order_after;  // the order once the options are taken
  const char* running;      // the backend initialised, "" when the program ended
  const char* tried;        // the gfx_init calls of the fake built-ins, in order
  const char* exit_text;    // "" when the program did not end
};

const OrderCase order_cases[] = {
    {"no options", {}, true, true, true, "sdl directx px", "sdl", "sdl", ""},
    // The "directx" test library loads but refuses to start.
    {"sdl fails", {}, false, true, true, "sdl directx px", "px", "sdl px", ""},
    {"gfx px", {{"gfx", "px"}}, true, true, true, "px sdl directx", "px", "px", ""},
    {"gfx px fails later", {{"gfx", "px"}}, true, false, true, "px sdl directx", "sdl", "px sdl", ""},
    {"gfx directx missing", {{"gfx", "directx"}}, true, true, false, "directx sdl px", "", "",
     "gfx_directx could not be loaded!"},
    {"gfx foo", {{"gfx", "foo"}}, true, true, true, "sdl directx px", "", "", "\"foo\" is not a valid graphics backend"},
    {"gfx allegro", {{"gfx", "allegro"}}, true, true, true, "sdl directx px", "", "",
     "gfx_allegro support is not enabled in this build"},
    {"w first", {{"w", ""}}, true, true, true, "sdl directx px", "sdl", "sdl", ""},
    {"w then gfx px", {{"w", ""}, {"gfx", "px"}}, true, true, true, "px sdl directx", "px", "px", ""},
    {"none starts", {}, false, false, true, "sdl directx px", "", "sdl px", "No working graphic backend!"},
};

TEST_F(BackendTableTest, OrderAndGfxOption) {
  for (const OrderCase& c : order_cases) {
    SCOPED_TRACE(c.label);
    reset();
    init_ok = {{"sdl", c.sdl_ok}, {"px", c.px_ok}};
    TempDir empty;
    if (!c.library_present) backend_set_library_folder(empty.path());
    for (auto& [opt, val] : c.options) {
      int used = backend_option(opt, val);
      EXPECT_EQ(used, opt == "gfx" ? 2 : 1);
      if (!exits.empty()) break;
    }
    EXPECT_EQ(order_text(), c.order_after);
    if (exits.empty()) backend_init(request_close, "PX_PROGRAM_ICON");
    std::string tried;
    for (auto& t : init_tried) tried += (tried.empty() ? "" : " ") + t;
    EXPECT_EQ(tried, c.tried);
    if (*c.exit_text) {
      ASSERT_EQ(exits.size(), 1u);
      EXPECT_EQ(exits[0].first, c.exit_text);
      EXPECT_EQ(exits[0].second, 1);
    } else {
      EXPECT_TRUE(exits.empty());
      EXPECT_EQ(gfx_backend_name, c.running);
      EXPECT_EQ(backend_info, "gfx_" + gfx_backend_name + ", fake");
    }
  }
}

TEST_F(BackendTableTest, WindowedAndFullscreenGoToTheFirstLoadableBackend) {
  EXPECT_EQ(backend_option("f", ""), 1);
  EXPECT_EQ(backend_option("windowed", ""), 1);
  EXPECT_EQ(backend_option("zoom", "3"), 0);  // left for the backend's own options
  EXPECT_EQ(windowed_calls, (std::vector<std::string>{"sdl fullscreen", "sdl windowed"}));
}

TEST_F(BackendTableTest, LibraryFailingToStartIsLoggedAndUnloaded) {
  LogCapture log;
  init_ok["sdl"] = false;
  backend_init(request_close, "PX_PROGRAM_ICON");
  EXPECT_EQ(gfx_backend_name, "px");
  EXPECT_TRUE(log.contains("test library refused"));
  EXPECT_EQ(backend_directx.library_handle, nullptr);
}

// The loader on its own, with entries naming the test libraries.
class LoaderTest : public BackendTableTest {};

TEST_F(LoaderTest, LibraryWithEveryEntryPoint) {
  GfxBackendInfo entry = {"full", "", nullptr, 1, nullptr};
  ASSERT_TRUE(backend_load(&entry));
  EXPECT_NE(entry.library_handle, nullptr);
  EXPECT_FALSE(needs_polling);
  EXPECT_EQ(gfx_backend_name, "full");
  EXPECT_EQ(backend_info, "gfx_full");
  EXPECT_EQ(gfx_getversion(), 3);  // bit 0 set: accepted alongside other bits
  int keys[128] = {};
  io_keybits(keys);
  EXPECT_EQ(keys[30], 7);
  EXPECT_STREQ(gfx_describe_options(), "-q  test option");
  int w = 7, h = 8;
  EXPECT_EQ(gfx_getresize(&w, &h), 0);  // never from a library: the default
  EXPECT_EQ(w, 7);
  // The library exports a name for every slot: each slot holds the export of
  // its name, except the two a library never provides, which keep their defaults.
  for (const GfxSlot& slot : gfx_slot_table) {
    SCOPED_TRACE(slot.name);
    void* exported = dlsym(entry.library_handle, slot.name);
    ASSERT_NE(exported, nullptr);
    bool built_in = std::string(slot.name) == "gfx_getresize" || std::string(slot.name) == "gfx_setresizable";
    EXPECT_EQ(slot.get(), built_in ? slot.fallback() : exported);
  }
  backend_unload(&entry);
  EXPECT_EQ(entry.library_handle, nullptr);
  EXPECT_EQ(io_keybits, nullptr);  // no slot points into a freed library
  current_backend = nullptr;
}

TEST_F(LoaderTest, MissingKeyReaderMeansPolling) {
  GfxBackendInfo entry = {"nokeys", "", nullptr, 0, nullptr};
  ASSERT_TRUE(backend_load(&entry));
  EXPECT_TRUE(needs_polling);
  EXPECT_EQ(io_keybits, default_io_keybits);
  EXPECT_NE(io_mousebits, default_io_mousebits);
  // The event pumps it lacks get theirs, which do not call for polling alone.
  EXPECT_EQ(io_pollkeyevents, default_io_pollkeyevents);
  EXPECT_EQ(io_waitprocessing, default_io_waitprocessing);
  // The polling thread's cycle reads the library's io_updatekeys; the default
  // key reader then reports key 30 as newly down.
  input_reset_state();
  polling_cycle();
  int keys[128] = {};
  io_keybits(keys);
  EXPECT_EQ(keys[30], 7);
  io_keybits(keys);
  EXPECT_EQ(keys[30], 1);  // the press was reported once
  backend_table_init();
}

TEST_F(LoaderTest, RefusedVersions) {
  struct Case {
    const char* name;
    const char* log;
  } cases[] = {{"v2", "gfx_version: does not support v1--reports v2"},
               {"nover", "gfx_version: does not support v1--reports v0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    GfxBackendInfo entry = {c.name, "", nullptr, 0, nullptr};
    EXPECT_FALSE(backend_load(&entry));
    EXPECT_EQ(entry.library_handle, nullptr);
    EXPECT_EQ(current_backend, nullptr);
    EXPECT_TRUE(log.contains(c.log));
  }
}

TEST_F(LoaderTest, LibraryNameAndMissingFile) {
  GfxBackendInfo alias = {"alias", "gfx_full", nullptr, 0, nullptr};
  EXPECT_TRUE(backend_load(&alias));
  GfxBackendInfo missing = {"absent", "", nullptr, 0, nullptr};
  EXPECT_FALSE(backend_load(&missing));
  EXPECT_EQ(alias.library_handle, nullptr);  // unloaded when another was made current
}

// Every slot holds an entry point once a backend is chosen: the built-in
// fillers, the loader with libraries lacking only slots that have defaults,
// and the tests' own backend.
TEST(BackendSlotTest, EveryBackendFillsEverySlot) {
  GfxBackendInfo full = {"full", "", nullptr, 0, nullptr};
  GfxBackendInfo nokeys = {"nokeys", "", nullptr, 0, nullptr};
  struct Case {
    const char* label;
    GfxBackendInfo* entry;  // none: the test backend is installed
  } cases[] = {{"sdl", &backend_sdl}, {"px", &backend_px}, {"library", &full},
               {"library lacking entry points", &nokeys}, {"test backend", nullptr}};
  backend_set_library_folder(TEST_BACKEND_LIB_DIR);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    backend_table_init();
    backend_clear_slots();
    if (c.entry) {
      ASSERT_TRUE(backend_load(c.entry));
    } else {
      test_backend_install();
    }
    for (const GfxSlot& slot : gfx_slot_table) EXPECT_NE(slot.get(), nullptr) << slot.name << ": " << slot.contract;
  }
  backend_table_init();
  backend_clear_slots();
  backend_set_library_folder("");
}

}  // namespace
