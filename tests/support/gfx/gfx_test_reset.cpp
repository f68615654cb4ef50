/*
 * Puts back gfx state for tests, each function also calling its data layer counterpart.
 */
#include "tests/support/gfx/gfx_test_reset.h"

#include "gfx/gfx_layer_reset.h"
#include "gfx/input.h"
#include "tests/support/data/data_test_reset.h"

void gfx_layers_reset() {
  gfx_layer_reset();
  data_layers_reset();
}

void gfx_hooks_reset() {
  data_hooks_reset();
  set_stop_request_hook(nullptr);
}
