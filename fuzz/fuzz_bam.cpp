// BAM songs converted to MIDI files: the byte code with its labels, counted
// jumps, calls and returns. A file that comes out must be a whole, bounded
// MIDI file: one track whose stored length is its own and that ends properly.
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "gfx/audio/bam2mid.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bam = fuzz_working() + "/song.bam", midi = fuzz_working() + "/song.mid";
  fuzz_write(bam, data, size);
  if (bam_to_midi(bam, midi)) {
    std::string out;
    if (!plat_read_file(midi, out, 2 * BAM_MAX_TRACK_BYTES)) __builtin_trap();
    const auto* m = reinterpret_cast<const uint8_t*>(out.data());
    size_t n = out.size();
    if (n < 33 || n > 22 + BAM_MAX_TRACK_BYTES + 16 || std::memcmp(m, "MThd", 4) != 0) __builtin_trap();
    uint32_t length = static_cast<uint32_t>(m[18] << 24 | m[19] << 16 | m[20] << 8 | m[21]);
    if (length != n - 22 || m[n - 3] != 255 || m[n - 2] != 47 || m[n - 1] != 0) __builtin_trap();
  }
  fuzz_end_input();
  return 0;
}
