// "uicolors.bin": one record of 63 words per master palette, at n * getbinsize(7).
#include <cstdint>
#include <string>
#include <vector>

#include "data/binsize.h"
#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/map_file_io.h"
#include "data/uicolors.h"
#include "platform/platform.h"

static constexpr int UICOLORS_BINSIZE_KIND = 7;

static std::string uicolors_file() { return plat_path_join(working_folder, "uicolors.bin"); }

// The gen entry is the last valid index, not a count, so the upper bound is inclusive.
static bool palette_in_range(int n) { return n >= 0 && n <= gen[GEN_LAST_MASTER_PALETTE]; }

void LoadUIColors(int* colours, int n) {
  const std::string file = uicolors_file();
  // A missing file is an ordinary case and gives the defaults without a log line; a failed read
  // below is logged.
  if (!palette_in_range(n) || plat_file_size(file) < 0) {
    DefaultUIColors(colours);
    return;
  }
  const int size = getbinsize(UICOLORS_BINSIZE_KIND);
  std::vector<uint8_t> bytes;
  // The record size sets only the spacing of records; the read always asks for 126 bytes, 63 words
  // of 2. At a size of 200, record 3 starts at byte 600.
  if (size < 0 || !map_file_read_at(file, static_cast<int64_t>(n) * size, 2 * UI_COLOR_COUNT, bytes)) {
    debug("LoadUIColors: cannot read record " + std::to_string(n) + " of size " + std::to_string(size));
    DefaultUIColors(colours);
    return;
  }
  for (int i = 0; i < UI_COLOR_COUNT; ++i) colours[i] = map_word(bytes, 2 * i);
}

void SaveUIColors(const int* colours, int n) {
  if (!palette_in_range(n)) {
    debug("SaveUIColors: attempt to save colors out of range " + std::to_string(n));
    return;
  }
  const int size = getbinsize(UICOLORS_BINSIZE_KIND);
  // A negative size would put the write at a negative offset for any n above 0.
  if (size < 0) {
    debug("SaveUIColors: bad record size " + std::to_string(size));
    return;
  }
  std::vector<uint8_t> bytes;
  for (int i = 0; i < UI_COLOR_COUNT; ++i) put_map_word(bytes, colours[i]);
  map_file_write_at(uicolors_file(), static_cast<int64_t>(n) * size, bytes);
}
