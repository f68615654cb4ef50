/*
 * Gives play tests a known global state and clears it after them. The PlayTest part is built first
 * and taken down last, so PackageOpenTest adds its folders to globals already reset and undoes its
 * own changes before the final reset.
 */
#include "tests/game/play_fixture.h"

#include "game/tick.h"
#include "slices/slice.h"

#include <algorithm>

#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/temp_folder.h"
#include "game/call_trace.h"
#include "game/command_line.h"
#include "game/world/current_map.h"
#include "gfx/text_entry.h"
#include "game/exit.h"
#include "game/world/map_properties.h"
#include "game/package_loop.h"
#include "game/world/textbox_state.h"
#include "game/vehicles.h"
#include "gfx/controls.h"
#include "gfx/input.h"
#include "gfx/palette.h"
#include "gfx/timing.h"
#include "data/documents.h"
#include "platform/platform.h"
#include "script/script_services.h"
#include "tests/support/game/play_globals.h"

static void no_sleep(int) {}
// The map entry of a test with no map goes to the fatal-error screen: go on at once.
static int go_on_key() { return 57; }

PlayTest::PlayTest() {
  play_globals_reset();
  default_controls();
  set_fade_sleep(no_sleep);
  set_fatal_error_key_hook(go_on_key);
  call_trace = &trace;
}

PlayTest::~PlayTest() {
  // The pointer leads into this object's trace, so it must be cleared before that member is
  // destroyed.
  call_trace = nullptr;
  set_fade_sleep(nullptr);
  set_fatal_error_key_hook(nullptr);
  play_globals_reset();
}

// Keeps the order, and drops each repeat of a listed step, not just the first.
std::vector<std::string> PlayTest::without(const std::vector<std::string>& steps,
                                           const std::vector<std::string>& drop) {
  std::vector<std::string> out;
  for (const std::string& s : steps)
    if (std::find(drop.begin(), drop.end(), s) == drop.end()) out.push_back(s);
  return out;
}

PackageOpenTest::PackageOpenTest() {
  plat_makedir(dir.file("tmp"));
  temp_folder = dir.file("tmp") + "/";
  documents_folder = dir.file("docs");
  saved_errlvl_ = error_suppression_level;
}

PackageOpenTest::~PackageOpenTest() {
  cmdline_files = {""};
  temp_folder.clear();
  error_suppression_level = saved_errlvl_;
  plat_change_folder(dir.path());
}

void PackageOpenTest::open(const std::string& package, bool first) {
  cmdline_files = {"", package};
  // Run again for a second package, this would take the first package's error level for the
  // command line's.
  if (first) package_loop_init("player");
  open_package();
}
