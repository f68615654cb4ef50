// BAM songs converted to MIDI: the byte code with its labels, counted jumps,
// calls and returns. What comes out must be a whole, bounded MIDI file: one
// track whose stored length is its own and that ends properly.
// The conversion runs in memory (the file wrapper only reads and writes) and
// is cut after a few thousand commands rather than the player's million: the
// loops and their bounds are the same code either way, and an endless loop then
// costs a fraction of a millisecond instead of a tenth of a second. (The
// track's byte bound is not reached so soon; the unit tests hold it.)
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "gfx/audio/bam2mid.h"

constexpr long FUZZ_BAM_COMMANDS = 4096;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > BAM_MAX_FILE_BYTES) return 0;  // the file wrapper refuses these
  std::vector<uint8_t> midi;
  if (bam_to_midi_bytes(std::vector<uint8_t>(data, data + size), midi, "song.bam", FUZZ_BAM_COMMANDS)) {
    const uint8_t* m = midi.data();
    size_t n = midi.size();
    if (n < 33 || n > 22 + BAM_MAX_TRACK_BYTES + 16 || std::memcmp(m, "MThd", 4) != 0) __builtin_trap();
    uint32_t length = static_cast<uint32_t>(m[18] << 24 | m[19] << 16 | m[20] << 8 | m[21]);
    if (length != n - 22 || m[n - 3] != 255 || m[n - 2] != 47 || m[n - 1] != 0) __builtin_trap();
  } else if (!midi.empty()) {
    __builtin_trap();
  }
  return 0;
}
