// Lumped archives: unlump_matching with a few filters into an empty folder,
// the match test, and the in-memory index with a read of every lump.
#include <vector>

#include "data/lumps.h"
#include "fuzz/fuzz_support.h"

void fuzz_init() {
  lump_types_init();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const filters[] = {"", "*.gen", "archinym.lmp", "?ame.*", "*"};
  FuzzReader in(data, size);
  const char* filter = filters[in.range(0, 4)];
  std::string archive = fuzz_folder() + "/temp/game.rpg";
  fuzz_write(archive, in.rest());
  unlump_matching(archive, filter, fuzz_working());
  lumpfile_has_match(archive, filter);
  if (LumpIndex* index = indexlumpfile(archive, true)) {
    std::vector<uint8_t> buffer(4096);
    for (int k = 0; k < LUMP_BUCKETS; ++k)
      for (Lump* lump = index->buckets[k]; lump; lump = lump->bucket_next) {
        lump_read(lump, 0, buffer.data(), static_cast<int64_t>(buffer.size()));
        if (LumpStream* stream = lumpstream_open(lump)) {
          lumpstream_seek(stream, -3, 2);
          lumpstream_read(stream, buffer.data(), 2, 8);
          lumpstream_close(stream);
        }
      }
    lumpindex_destroy(*index);
    delete index;
  }
  fuzz_end_input();
  return 0;
}
