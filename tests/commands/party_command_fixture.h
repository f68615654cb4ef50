// The hero and party command tests: one statement per script, each its own id,
// its value read back through a global.
#pragma once

#include <string>

#include "tests/commands/world_command_fixture.h"

class PartyCommandTest : public WorldCommandTest {
 protected:
  // The value the call gives (-99 when the script did not set it).
  int result(const std::string& call) {
    script_globals[1] = -99;
    run_statement(next_id++, "(set g1 " + call + ")");
    return script_globals[1];
  }
  void perform(const std::string& call) { run_statement(next_id++, call); }

 private:
  int next_id = 1;
};
