/*
 * Gives the top script its turn each tick, by testing its wait or stepping it, and then runs the
 * deferred actions, even when no script is running.
 */
#include "script/script_runner.h"

#include <string>

#include "script/script_instances.h"
#include "script/script_services.h"
#include "script/script_stepper.h"

int interpreter_active = 0;
int script_recheck = 0;

void interpret_scripts() {
  script_tick_begin();
  while (current_script_index >= 0) {
    ScriptInstance& top = script_instances[current_script_index];
    if (top.state < 0) {
      Scripterr("illegally suspended script", 7);
      top.state = -top.state;
    } else if (top.state == SCRIPT_NONE) {
      // It can never go on: reported once, then every script stops.
      Scripterr("script " + std::to_string(current_script_index) + " became stateless", 7);
      kill_all_scripts();
    } else if (top.state == SCRIPT_WAIT) {
      if (script_wait_ended(top)) {
        top.state = SCRIPT_RETURN;
        // Lets the script go on in this same tick instead of the next.
        script_recheck = -1;
      }
    } else {
      interpreter_active = -1;
      stnext();
      interpreter_active = 0;
    }
    // Read and cleared on each pass, so one request gives one more look at whichever script is
    // then on top.
    int again = script_recheck;
    script_recheck = 0;
    if (again != -1) break;
  }
  run_deferred_actions();
}

void script_runner_reset() {
  interpreter_active = 0;
  script_recheck = 0;
}
