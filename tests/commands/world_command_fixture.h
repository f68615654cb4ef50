// The interpreter's tests of the commands that change the game world: they
// change the real money, inventory, party, tags and NPCs, with the game's
// hooks installed for the menus; errors only logged, never shown.
#pragma once

#include <string>

#include "game/layer_hooks.h"
#include "script/script_services.h"
#include "tests/support/script_fixture.h"

class WorldCommandTest : public ScriptTest {
 protected:
  WorldCommandTest() {
    layer_hooks_install();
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
};
