// Converting a long BAM song (close to the longest accepted) into a MIDI file,
// next to only reading the song's bytes: the conversion's own cost is the gap.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/audio/bam2mid.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

struct BenchSong {
  TempDir folder;  // removed with the song when the benchmarks end
  std::string bam = folder.file("long.bam"), midi = folder.file("long.mid");
  int64_t size = 0;
};

// Four voices with patches, then notes on and off with delays between them,
// up to just under the converter's file limit.
const BenchSong& bench_song() {
  static BenchSong song;
  static const bool made = [] {
    std::vector<uint8_t> bytes = {'C', 'B', 'M', 'F'};
    for (int c = 0; c < 4; ++c) {
      bytes.push_back(static_cast<uint8_t>(48 + c));
      for (uint8_t b : fm_program_patches[c * 20]) bytes.push_back(b);
    }
    uint32_t x = 12345;
    while (bytes.size() < BAM_MAX_FILE_BYTES - 16) {
      x = x * 1103515245u + 12345u;
      int c = static_cast<int>(x >> 28) & 3;
      bytes.push_back(static_cast<uint8_t>(16 + c));
      bytes.push_back(static_cast<uint8_t>(36 + (x >> 16) % 48));
      bytes.push_back(static_cast<uint8_t>(128 + (x >> 8) % 8));
      bytes.push_back(static_cast<uint8_t>(32 + c));
    }
    bytes.push_back(0);
    write_file(song.bam, bytes);
    song.size = static_cast<int64_t>(bytes.size());
    return true;
  }();
  (void)made;
  return song;
}

void BM_ReadBamBytes(benchmark::State& state) {
  const BenchSong& s = bench_song();
  for (auto _ : state) {
    std::string text;
    if (!plat_read_file(s.bam, text, BAM_MAX_FILE_BYTES + 1)) state.SkipWithError("cannot read the song");
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * s.size);
}

void BM_BamToMidi(benchmark::State& state) {
  const BenchSong& s = bench_song();
  for (auto _ : state) {
    if (!bam_to_midi(s.bam, s.midi)) state.SkipWithError("bam_to_midi failed");
  }
  state.SetBytesProcessed(state.iterations() * s.size);
}

BENCHMARK(BM_ReadBamBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BamToMidi)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
