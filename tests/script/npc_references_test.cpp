// How a script's NPC reference finds its instance: negative numbers name an
// instance, others the first shown instance of an NPC id.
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
    int reference, instance;
  } cases[] = {
      {"instance 0", -1, 0},
      {"a hidden instance by its number", -2, 1},
      {"an empty instance", -3, -1},
      {"the last instance", -300, 299},
      {"past the last instance", -301, -1},
      {"the first shown instance of an id", 5, 4},
      {"the last id", 99, 20},
      {"an id nobody places", 7, -1},
      {"past the last id", 100, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(resolve_npc(c.reference), c.instance) << c.what;
}

}  // namespace
