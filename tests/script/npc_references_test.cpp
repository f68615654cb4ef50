// How a script's NPC reference finds its instance: negative numbers name an
// instance in any state, others the n-th shown instance of an NPC id.
#include "script/npc_references.h"

#include <gtest/gtest.h>

#include "data/npcs.h"
#include "tests/support/test_support.h"

namespace {

TEST(NpcReferences, InstancesAndIds) {
  GameStateGuard guard;
  npc_instances[0].id = 3;
  npc_instances[299].id = 1;
  npc_instances[1].id = -6;  // NPC id 5, hidden
  npc_instances[4].id = 6;   // NPC id 5, shown
  npc_instances[9].id = 6;
  npc_instances[20].id = 100;  // NPC id 99
  const struct {
    const char* what;
    int reference, copy, instance;
  } cases[] = {
      {"instance 0", -1, 0, 0},
      {"a hidden instance by its number", -2, 0, 1},
      {"a free instance by its number", -3, 0, 2},
      {"the last instance", -300, 0, 299},
      {"past the last map instance", -301, 0, -1},
      {"the first shown instance of an id", 5, 0, 4},
      {"the second, past the hidden one", 5, 1, 9},
      {"no third copy", 5, 2, -1},
      {"a negative copy", 5, -1, -1},
      {"the last id", 99, 0, 20},
      {"an id nobody places", 7, 0, -1},
      {"past the last id", 100, 0, -1},
  };
  npc_instances[300].id = 1;  // past the map's placements: never named
  for (const auto& c : cases) EXPECT_EQ(npc_reference(c.reference, c.copy), c.instance) << c.what;
}

}  // namespace
