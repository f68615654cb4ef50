/*
 * Points the global folders at the test's own folder and runs scripts there. A test writes its
 * scripts first, then calls run, and reads errors back from the captured log.
 */
#include "tests/support/script_fixture.h"

#include <algorithm>
#include <iterator>

#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/temp_folder.h"

// The old temp_folder is saved here, before the body replaces it, for the destructor to put back.
ScriptTest::ScriptTest() : saved_temp_folder_(temp_folder) {
  std::fill(std::begin(gen), std::end(gen), 0);  // the same-id rule reads it
  temp_folder = dir.path() + "/";
  working_folder = dir.path();
  game_prefix = dir.file("game");
}

ScriptTest::~ScriptTest() {
  temp_folder = saved_temp_folder_;
  std::fill(std::begin(gen), std::end(gen), 0);
}

void ScriptTest::script_bytes(int id, const std::vector<uint8_t>& bytes) {
  write_file(dir.file(std::to_string(id) + ".hsz"), bytes);
}

bool ScriptTest::run(int id) {
  // The script goes one place above the current one; any result but 1 counts as not started.
  if (start_script(id, current_script_index + 1, true, "test", 0) != 1) return false;
  script_tick_begin();
  // Set only around the stnext call, and back to 0 before the test looks at the results.
  interpreter_active = -1;
  stnext();
  interpreter_active = 0;
  return true;
}

std::vector<std::string> ScriptTest::script_errors() const {
  std::vector<std::string> errors;
  for (const std::string& l : log.lines())
    if (l.rfind("Scripterr(", 0) == 0) errors.push_back(l);
  return errors;
}

std::vector<uint8_t> words32(const std::vector<int>& words) {
  std::vector<uint8_t> out;
  for (int w : words) {
    uint32_t v = static_cast<uint32_t>(w);
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
  }
  return out;
}
