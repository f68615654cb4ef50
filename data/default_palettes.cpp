/*
 * Keeps one word per sprite set in a file per kind, with set n at byte 2 * n. A single lookup
 * reads just its own word from the file, while the array routines first cut the range to what the
 * array holds. Loading falls back to guess_default_palettes when the file gives nothing.
 */
#include "data/default_palettes.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/map_file_io.h"
#include "data/sprite_kinds.h"
#include "platform/platform.h"

std::string default_palettes_file(int kind) {
  return plat_path_join(working_folder, "defpal" + std::to_string(kind) + ".bin");
}

int get_default_palette(int kind, int set) {
  if (!sprite_kind_valid(kind) || set < 0) {
    debug("get_default_palette: bad sprite set " + std::to_string(set) + " of kind " + std::to_string(kind));
    return -1;
  }
  const std::string file = default_palettes_file(kind);
  std::vector<uint8_t> bytes;
  // The size is tested first, so that a kind without a file gives -1 and not the 0 of a set past
  // the end.
  if (plat_file_size(file) < 0 || !map_file_read_at(file, 2 * static_cast<int64_t>(set), 2, bytes)) return -1;
  return map_word(bytes, 0);
}

// The elements 0..last that exist in the array; -1 (logged) when last is below 0.
static int usable_last(std::span<const int> array, int last, const char* routine) {
  if (last < 0) {
    debug(std::string(routine) + ": bad last set " + std::to_string(last));
    return -1;
  }
  // With last 9 and 4 elements this gives 3; an empty array gives -1 without a log line, and the
  // callers stop on either -1.
  return std::min<int64_t>(last, static_cast<int64_t>(array.size()) - 1);
}

void load_default_palettes(int kind, std::span<int> array, int last) {
  const int n = usable_last(array, last, "load_default_palettes");
  if (n < 0) return;
  const std::string file = default_palettes_file(kind);
  std::vector<uint8_t> bytes;
  if (!sprite_kind_valid(kind) || plat_file_size(file) < 0 ||
      !map_file_read_at(file, 0, 2 * static_cast<size_t>(n + 1), bytes)) {
    // The guess gets the caller's last, not n, because it does its own cut to the array; a bad
    // kind ends here too and leaves zeros.
    guess_default_palettes(kind, array, last);
    return;
  }
  for (int i = 0; i <= n; ++i) array[i] = map_word(bytes, 2 * i);
}

void save_default_palettes(int kind, std::span<const int> array, int last) {
  const int n = usable_last(array, last, "save_default_palettes");
  if (n < 0 || !sprite_kind_valid(kind)) return;
  std::vector<uint8_t> bytes;
  for (int i = 0; i <= n; ++i) put_map_word(bytes, array[i]);
  map_file_write_at(default_palettes_file(kind), 0, bytes);
}
