// Loading and saving game-data records as the player does at load time: a
// thousand enemy records (one block per record), a hundred hero definitions
// (read and written word by word) and a saved game's slot (two records of 15000
// words). The files live in a fresh folder in TMPDIR.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/enemies.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/heroes.h"
#include "data/records.h"
#include "menus/sav_records.h"

namespace {

constexpr int ENEMIES = 1000;
constexpr int HEROES = 100;

// Points the lump prefix into a fresh folder and writes the record files once.
void bench_package() {
  static bool made = false;
  if (made) return;
  made = true;
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/record_bench." + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(game_prefix).parent_path(), ec);
  });
  working_folder = folder;
  game_prefix = folder + "/game";
  gen[GEN_LAST_ENEMY] = ENEMIES - 1;
  gen[GEN_LAST_HERO] = HEROES - 1;
  std::vector<int> enemy(ENEMY_WORDS);
  for (int n = 0; n < ENEMIES; ++n) {
    for (int i = 0; i < ENEMY_WORDS; ++i) enemy[i] = (n * 7 + i) & 0x7FFF;
    saveenemydata(enemy, n, false);
  }
  HeroDef hero;
  hero.Name = "Bench";
  for (int n = 0; n < HEROES; ++n) saveherodata(hero, n);
  save_file = folder + "/game.sav";
  SavRecords slot;
  for (int w = 0; w < SAV_RECORD_WORDS; ++w) slot.a[w] = slot.b[w] = w * 37 - 30000;
  sav_write_slot(0, slot);
}

void BM_LoadEnemyRecords(benchmark::State& state) {
  bench_package();
  std::vector<int> enemy(ENEMY_WORDS);
  for (auto _ : state) {
    for (int n = 0; n < ENEMIES; ++n) loadenemydata(enemy, n, false);
    benchmark::DoNotOptimize(enemy.data());
  }
  state.SetItemsProcessed(state.iterations() * ENEMIES);
}
BENCHMARK(BM_LoadEnemyRecords)->Unit(benchmark::kMillisecond);

void BM_LoadHeroDefinitions(benchmark::State& state) {
  bench_package();
  HeroDef hero;
  for (auto _ : state) {
    for (int n = 0; n < HEROES; ++n) loadherodata(hero, n);
    benchmark::DoNotOptimize(&hero);
  }
  state.SetItemsProcessed(state.iterations() * HEROES);
}
BENCHMARK(BM_LoadHeroDefinitions)->Unit(benchmark::kMillisecond);

void BM_SaveHeroDefinitions(benchmark::State& state) {
  bench_package();
  HeroDef hero;
  hero.Name = "Saved";
  for (auto _ : state) {
    for (int n = 0; n < HEROES; ++n) saveherodata(hero, n);
  }
  state.SetItemsProcessed(state.iterations() * HEROES);
}
BENCHMARK(BM_SaveHeroDefinitions)->Unit(benchmark::kMillisecond);

void BM_ReadSavedGameSlot(benchmark::State& state) {
  bench_package();
  SavRecords slot;
  for (auto _ : state) {
    sav_read_slot(0, slot);
    benchmark::DoNotOptimize(slot.b.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadSavedGameSlot)->Unit(benchmark::kMicrosecond);

}  // namespace
