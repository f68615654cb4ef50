#include "data/general_data.h"

#include <cstdint>

#include "data/debug_log.h"
#include "data/game_paths.h"
#include "platform/platform.h"

int gen[GEN_LAST + 1];

bool gen_read_file(const std::string& path) {
  // The 7-byte BSAVE head is skipped unchecked; only the words matter here.
  constexpr size_t HEAD = 7;
  std::string bytes;
  if (!plat_read_file(path, bytes, HEAD + (GEN_LAST + 1) * 2)) return false;
  auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[HEAD + i]); };
  for (size_t k = 0; HEAD + 2 * k + 1 < bytes.size(); ++k)  // a lone last byte is no word
    gen[k] = static_cast<int16_t>(byte(2 * k) | (byte(2 * k + 1) << 8));
  return true;
}

void general_data_reset() {
  for (int& w : gen) w = 0;
}

bool reload_general_data() {
  std::string file = game_lump(".gen");
  if (plat_is_file(file) && gen_read_file(file)) return true;
  fatal_error("General data is missing from " + file);
  return false;
}
