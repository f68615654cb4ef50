#include "data/general_data.h"

#include <cstdint>
#include <cstdio>
#include <memory>

int gen[GEN_LAST + 1];

bool gen_read_file(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!f) return false;
  // The 7-byte BSAVE head is skipped unchecked; only the words matter here.
  if (std::fseek(f.get(), 7, SEEK_SET) != 0) return true;
  uint8_t bytes[(GEN_LAST + 1) * 2];
  size_t got = std::fread(bytes, 1, sizeof bytes, f.get());
  for (size_t k = 0; 2 * k + 1 < got; ++k)  // a lone last byte is no word
    gen[k] = static_cast<int16_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8));
  return true;
}
