// Upgrading a version-0 package of 200 maps in its working folder, next to a
// plain copy of the same bytes into a folder (what unpacking it costs at least).
// Each iteration starts from the package as unpacked; that set-up is not timed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/temp_folder.h"
#include "package/upgrade.h"
#include "platform/platform.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/old_package.h"
#include "tests/support/test_support.h"

namespace {

constexpr int MAPS = 200;

const PackageBuilder& package() {
  static const PackageBuilder b = old_package_builder("old", MAPS);
  return b;
}

int go_on() { return 57; }

// The package's lumps as unpacked into the folder (emptied first).
void unpack_into(const std::string& folder) {
  for (const std::string& name : names_in_folder(folder)) plat_remove_file(plat_path_join(folder, name));
  for (const auto& [name, data] : package().lumps()) write_file(plat_path_join(folder, name), data);
}

void BM_UpgradeVersion0Package(benchmark::State& state) {
  TestGraphics graphics;
  TempDir dir;
  set_fatal_error_key_hook(go_on);
  std::string work = dir.file("playing.tmp");
  plat_makedir(work);
  plat_makedir(dir.file("tmp"));
  int font[1024] = {};
  int64_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    unpack_into(work);
    working_folder = work;
    game_prefix = plat_path_join(work, "old");
    temp_folder = dir.file("tmp") + "/";
    package_is_folder = false;
    for (int& g : gen) g = 0;
    gen_read_file(game_prefix + ".gen");
    state.ResumeTiming();
    upgrade_package(font);
    for (const auto& [name, data] : package().lumps()) bytes += static_cast<int64_t>(data.size());
  }
  state.SetBytesProcessed(bytes);
  set_fatal_error_key_hook(nullptr);
}
BENCHMARK(BM_UpgradeVersion0Package)->Unit(benchmark::kMillisecond);

void BM_CopyPackageBytes(benchmark::State& state) {
  TempDir dir;
  std::string from = dir.file("from"), to = dir.file("to");
  plat_makedir(from);
  plat_makedir(to);
  unpack_into(from);
  int64_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (const std::string& name : names_in_folder(to)) plat_remove_file(plat_path_join(to, name));
    state.ResumeTiming();
    for (const std::string& name : names_in_folder(from)) {
      std::vector<uint8_t> data = read_file(plat_path_join(from, name));
      write_file(plat_path_join(to, name), data);
      bytes += static_cast<int64_t>(data.size());
    }
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_CopyPackageBytes)->Unit(benchmark::kMillisecond);

}  // namespace
