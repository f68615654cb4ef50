/*
 * Puts back the data layer before the run's paths; emptying the hooks is a separate, later step.
 */
#include "tests/support/data/data_test_reset.h"

#include "data/data_layer_reset.h"
#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/records.h"

void data_layers_reset() {
  data_layer_reset();
  game_paths_reset();
}

void data_hooks_reset() {
  set_fatal_error_screen(FatalErrorScreen{});
  set_record_page_hook(nullptr);
}
