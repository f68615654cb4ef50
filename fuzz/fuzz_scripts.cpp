// Compiled scripts from arbitrary bytes: two script files in the temporary
// folder ("1.hsz", "2.hsx"), one in the working folder ("3.hsx") and the
// trigger table "lookup1.bin", each framed by its length; one of them started
// (0: trigger 16384) and run for one or two ticks, each with a small bound on its
// work so that a looping script costs little. The commands reach the real
// menus, inventory, party and tags, as in play; every module is reset after
// each input.
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/temp_folder.h"
#include "fuzz/fuzz_support.h"
#include "game/game_state.h"
#include "script/commands/command_families.h"
#include "script/script_services.h"

// A tick's bound on the steps, lower than the player's: a looping script shows
// its fault in the first thousands of steps, and a run should try many inputs.
// A second tick reaches what waits and resumes.
constexpr int FUZZ_TICK_STEPS = 2000;

// Scripts open menus, screens and battles that wait for keys and pace their
// frames: fuzz_no_waits ends those waits at once. Script errors are only
// logged (no dialog shows them here), so the dialog's text is not built for
// each of the thousands an input may raise.
void fuzz_init() {
  set_command_performer(perform_command);
  fuzz_no_waits();
  error_suppression_level = 999;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in(data, size);
  int ticks = in.range(1, 2);
  int id = in.range(0, 3);
  gen[GEN_OPTION_BITS] = in.word();
  const char* names[] = {"1.hsz", "2.hsx"};
  for (const char* name : names) fuzz_write(temp_folder + name, in.take(static_cast<size_t>(in.range(0, 4095))));
  fuzz_write(fuzz_working() + "/lookup1.bin", in.take(static_cast<size_t>(in.range(0, 4095))));
  fuzz_write(fuzz_working() + "/3.hsx", in.rest());

  script_tick_step_limit = FUZZ_TICK_STEPS;
  start_script(id ? id : 16384, current_script_index + 1, true, "fuzz", id ? 0 : 1);
  for (int t = 0; t < ticks; ++t) interpret_scripts();

  game_state_reset_all();
  fuzz_end_input();
  return 0;
}
