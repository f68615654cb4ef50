/*
 * Resets the slices layer along with the layers below it, handing those to the gfx reset
 * functions.
 */
#include "tests/support/slices/slices_test_reset.h"

#include "slices/slice.h"
#include "slices/slices_layer_reset.h"
#include "tests/support/gfx/gfx_test_reset.h"

void slices_layers_reset() {
  slices_layer_reset();
  gfx_layers_reset();
}

void slices_hooks_reset() {
  gfx_hooks_reset();
  set_slice_error_hook(nullptr);
  set_slice_table_release_hook(nullptr);
}
