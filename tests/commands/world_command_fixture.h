// The interpreter's tests of the commands that change the game world: they
// change the real money, inventory, party, tags and NPCs, with the hooks of
// the layers up to the commands installed; errors only logged, never shown.
#pragma once

#include <string>

#include "script/script_services.h"
#include "tests/support/commands/commands_test_reset.h"
#include "tests/support/script/script_fixture.h"

class WorldCommandTest : public ScriptTest {
 protected:
  WorldCommandTest() {
    commands_hooks_install();
    error_suppression_level = 999;
  }
  // Runs a script of one statement as script id (each case its own id: the
  // cache keeps a script once loaded); global 0 is set to 1 after it, so
  // global 0 still 0 means the statement left the script waiting.
  void run_statement(int id, const std::string& statement) {
    log.clear();
    script_globals[0] = 0;
    std::string n = std::to_string(id);
    scripts("(script " + n + " s" + n + " (do " + statement + " (set g0 1)))");
    ASSERT_TRUE(run(id)) << statement;
  }
  bool waiting() const { return script_globals[0] == 0; }
  // The value of one expression (into global 1), run as the next script id of the test's own count.
  int value_of(const std::string& expression) {
    script_globals[1] = -99;
    run_statement(next_id++, "(set g1 " + expression + ")");
    return script_globals[1];
  }
  int next_id = 1;  // run_statement ids for value_of and the test's own statements
};
