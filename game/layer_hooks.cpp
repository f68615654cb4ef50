#include "game/layer_hooks.h"

#include "script/plot_slices.h"
#include "script/script_args.h"
#include "slices/slice.h"

void layer_hooks_install() {
  // slices -> script: slice errors reach the running script; deleted slices leave its handle table.
  set_slice_error_hook(report_script_error);
  set_slice_table_release_hook(release_plot_slice);
}
