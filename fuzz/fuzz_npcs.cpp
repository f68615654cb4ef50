// NPC definitions ("n" lump) and placements ("l" lump, and the packed form of
// saved games read back by DeSerNPCLocations).
#include <vector>

#include "data/npcs.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static NPCType defs[NPC_DEF_COUNT];
  static NPCInstance npcs[NPC_INSTANCE_COUNT];
  FuzzReader in(data, size);
  int mode = in.range(0, 2);
  std::string file = fuzz_working() + "/game.n00";
  if (mode == 0) {
    fuzz_write(file, in.rest());
    LoadNPCDefinitions(file, defs);
    for (const NPCType& def : defs) GetNPCDefField(def, def.speed);
  } else if (mode == 1) {
    fuzz_write(file, in.rest());
    LoadNPCLocations(file, npcs);
  } else {
    int pos = in.word();
    int count = in.word();
    int dx = in.word();
    int dy = in.word();
    std::vector<int> buffer;
    while (in.left() >= 2) buffer.push_back(in.word());
    DeSerNPCLocations(npcs, pos, buffer, count, dx, dy);
  }
  fuzz_end_input();
  return 0;
}
