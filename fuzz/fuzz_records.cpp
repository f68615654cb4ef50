// Record files and record sizes: loadrecord on an open file, loadrecord_file,
// the shared record buffer into an int array or a page, and "binsize.bin" /
// "fixbits.bin" in the working folder.
#include <vector>

#include "data/binsize.h"
#include "data/file_prims.h"
#include "data/records.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in(data, size);
  int mode = in.range(0, 3);
  int n = in.word();
  int r = in.word();
  int elements = in.range(0, 1024);
  std::vector<int> array(static_cast<size_t>(elements), 0);
  std::string file = fuzz_working() + "/game.rec";
  switch (mode) {
    case 0: {
      fuzz_write(file, in.rest());
      FileHandle f(file, FILE_READ);
      loadrecord(array, f, n, r);
      loadrecord(array, f, n, -1);
      break;
    }
    case 1:
      fuzz_write(file, in.rest());
      loadrecord_file(array, file, n, r, true);
      break;
    case 2: {
      int page = in.range(-1, 3);
      int y = in.word();
      fuzz_write(file, in.rest());
      record_buffer_setup(array, n, page);
      record_buffer_load(file, r, y);
      record_buffer_setup(record_buffer, 0, -1);
      break;
    }
    default: {
      bool fixbits = in.byte() & 1;
      fuzz_write(fuzz_working() + (fixbits ? "/fixbits.bin" : "/binsize.bin"), in.rest());
      for (int k = -1; k <= BINSIZE_KINDS; ++k) {
        getbinsize(k);
        binsize_words(k);
      }
      getfixbit(n);
      getfixbit(r);
      break;
    }
  }
  fuzz_end_input();
  return 0;
}
