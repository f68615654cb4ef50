// Unlumping a 64 MB archive of 2000 lumps, next to a plain copy of the same
// bytes into one file of the same folder; unlumping should reach at least 90%
// of the copy's speed. The folder is made in TMPDIR; the archive goes there
// too, or into BENCH_PACKAGE_DIR when that is set (say, another file system,
// as a package and the temporary folder often are).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "data/lumps.h"

namespace {

constexpr int LUMPS = 2000;
constexpr size_t ARCHIVE_BYTES = 64u << 20;

struct BenchFiles {
  std::string folder, archive_folder, archive, out_folder, copy;
  int64_t size = 0;
};

void put_size(std::vector<uint8_t>& out, uint32_t s) {
  uint8_t b[4] = {static_cast<uint8_t>(s >> 16), static_cast<uint8_t>(s >> 24), static_cast<uint8_t>(s),
                  static_cast<uint8_t>(s >> 8)};
  out.insert(out.end(), b, b + 4);
}

const BenchFiles& bench_files();

// The generated files are large: they go when the benchmarks end.
void remove_bench_files() {
  const BenchFiles& f = bench_files();
  for (int i = 0; i < LUMPS; ++i) unlink((f.out_folder + "/lump" + std::to_string(i) + ".bin").c_str());
  rmdir(f.out_folder.c_str());
  unlink(f.archive.c_str());
  unlink(f.copy.c_str());
  if (f.archive_folder != f.folder) rmdir(f.archive_folder.c_str());
  rmdir(f.folder.c_str());
}

// A new folder under base (or /tmp); /tmp itself when it cannot be made.
std::string new_folder(const char* base) {
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/unlumpbench.XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back(0);
  return mkdtemp(buf.data()) ? buf.data() : "/tmp";
}

const BenchFiles& bench_files() {
  // Never destroyed, so that the clean-up at exit can still read it.
  static const BenchFiles* files = [] {
    BenchFiles* made = new BenchFiles;
    BenchFiles& f = *made;
    f.folder = new_folder(std::getenv("TMPDIR"));
    const char* package_dir = std::getenv("BENCH_PACKAGE_DIR");
    f.archive_folder = package_dir && *package_dir ? new_folder(package_dir) : f.folder;
    f.archive = f.archive_folder + "/bench.rpg";
    f.out_folder = f.folder + "/out";
    f.copy = f.folder + "/copy.rpg";
    mkdir(f.out_folder.c_str(), 0700);
    std::vector<uint8_t> bytes;
    bytes.reserve(ARCHIVE_BYTES + LUMPS * 32);
    const size_t per_lump = ARCHIVE_BYTES / LUMPS;
    uint32_t x = 12345;
    for (int i = 0; i < LUMPS; ++i) {
      std::string name = "lump" + std::to_string(i) + ".bin";
      bytes.insert(bytes.end(), name.begin(), name.end());
      bytes.push_back(0);
      size_t n = per_lump + (i % 7) * 13;  // sizes that do not line up with the buffer
      put_size(bytes, static_cast<uint32_t>(n));
      for (size_t k = 0; k < n; ++k) {
        x = x * 1103515245u + 12345u;
        bytes.push_back(static_cast<uint8_t>(x >> 24));
      }
    }
    int fd = open(f.archive.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
      if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) f.size = 0;
      close(fd);
    }
    f.size = static_cast<int64_t>(bytes.size());
    std::atexit(remove_bench_files);
    return made;
  }();
  return *files;
}

void plain_copy(const std::string& from, const std::string& to) {
  static std::vector<char> buf(1 << 20);
  int in = open(from.c_str(), O_RDONLY);
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ssize_t n;
  while (in >= 0 && out >= 0 && (n = read(in, buf.data(), buf.size())) > 0)
    if (write(out, buf.data(), static_cast<size_t>(n)) != n) break;
  if (in >= 0) close(in);
  if (out >= 0) close(out);
}

// Both sides write into fresh files, as the game does into an emptied working
// folder; clearing the previous iteration's output is not timed.
void BM_PlainCopy(benchmark::State& state) {
  const BenchFiles& f = bench_files();
  for (auto _ : state) {
    state.PauseTiming();
    unlink(f.copy.c_str());
    state.ResumeTiming();
    plain_copy(f.archive, f.copy);
  }
  state.SetBytesProcessed(state.iterations() * f.size);
}

void BM_UnlumpAll(benchmark::State& state) {
  const BenchFiles& f = bench_files();
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < LUMPS; ++i) unlink((f.out_folder + "/lump" + std::to_string(i) + ".bin").c_str());
    state.ResumeTiming();
    UnlumpResult r = unlump_all(f.archive, f.out_folder);
    benchmark::DoNotOptimize(r);
    if (r != UNLUMP_OK) state.SkipWithError("unlump_all failed");
  }
  state.SetBytesProcessed(state.iterations() * f.size);
}

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnlumpAll)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
