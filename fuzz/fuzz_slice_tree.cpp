// Slice trees: SliceLoadFromFile of any bytes into a slice, then the tree
// saved, loaded into a fresh slice and saved again must give the same file.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "slices/slice.h"
#include "slices/slice_save.h"
#include "platform/platform.h"

static std::string contents(const std::string& path) {
  std::string bytes;
  plat_read_file(path, bytes, 64 << 20);
  return bytes;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string file = fuzz_working() + "/tree.reld";
  std::string first = fuzz_working() + "/first.reld", second = fuzz_working() + "/second.reld";
  fuzz_write(file, data, size);
  Slice* loaded = NewSlice(nullptr);
  SliceLoadFromFile(loaded, file);
  SliceSaveToFile(loaded, first);
  Slice* again = NewSlice(nullptr);
  SliceLoadFromFile(again, first);
  SliceSaveToFile(again, second);
  if (contents(first) != contents(second)) std::abort();
  DeleteSlice(loaded);
  DeleteSlice(again);
  fuzz_end_input();
  return 0;
}
