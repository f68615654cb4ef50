#include "script/plot_slices.h"

#include <cstdint>
#include <string>

#include "script/script_args.h"
#include "slices/slice.h"

std::vector<Slice*> plotslices(65, nullptr);

void release_plot_slice(Slice* sl) {
  if (sl->TableSlot <= 0) return;
  int n = sl->TableSlot;
  if (n > static_cast<int>(plotslices.size()) - 1) {
    std::string msg = "DeleteSlice: TableSlot for " + slice_address_text(sl) + " is invalid: " + std::to_string(n);
    report_script_error(msg, 7);
  } else if (plotslices[n] == sl) {
    plotslices[n] = nullptr;
  } else {
    std::string msg = "DeleteSlice: TableSlot mismatch! Slice " + slice_address_text(sl) + " slot is " +
                      std::to_string(n) + " which has " +
                      std::to_string(static_cast<intptr_t>(reinterpret_cast<uintptr_t>(plotslices[n])));
    report_script_error(msg, 7);
  }
}
