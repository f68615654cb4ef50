// NPC movement speed: one tick of move_npcs with all 300 NPCs on a 64 by 64
// map (walkers of every moving type, some walls), beside a memcpy of the memory
// that tick reads and writes (the NPC placements and definitions and the pass map).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "data/npcs.h"
#include "data/tilemap.h"
#include "data/util.h"
#include "game/hero_movement.h"
#include "game/world/map_properties.h"
#include "game/npc_movement.h"

namespace {

constexpr int MAP_TILES = 64;

void set_up_map() {
  map_width = map_height = MAP_TILES;
  gmap[GMAP_EDGE_MODE] = EDGE_CROP;
  InitTilemap(pass_map, MAP_TILES, MAP_TILES, 0);
  for (size_t i = 0; i < pass_map.cells.size(); i += 7) pass_map.cells[i] = static_cast<uint8_t>(i % 16);
  for (int d = 0; d < 8; ++d) {
    npc_defs[d] = NPCType{};
    npc_defs[d].move_type = d + 1;
    npc_defs[d].speed = 4;
  }
  for (int n = 0; n < NPC_MAP_PLACEMENTS; ++n) {
    NPCInstance& npc = npc_instances[n];
    npc = NPCInstance{};
    npc.x = 20 * (n * 13 % MAP_TILES);
    npc.y = 20 * (n * 7 % MAP_TILES);
    npc.id = n % 8 + 1;
    npc.dir = n % 4;
  }
  caterpillar_x[0] = caterpillar_y[0] = 20 * (MAP_TILES / 2);
  random_seed(1);
}

void BM_MoveNpcs300(benchmark::State& state) {
  set_up_map();
  for (auto _ : state) {
    move_npcs();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * NPC_MAP_PLACEMENTS);
}
BENCHMARK(BM_MoveNpcs300);

void BM_MemcpyNpcMemory(benchmark::State& state) {
  const size_t bytes = sizeof(npc_instances) + sizeof(npc_defs) + MAP_TILES * MAP_TILES;
  std::vector<uint8_t> src(bytes, 7), dst(bytes);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_MemcpyNpcMemory);

}  // namespace
