// The game world's side of the interpreter: the deferred door's battle zone.
#include "game/script_world.h"

#include <gtest/gtest.h>

#include "game/world/current_map.h"
#include "game/tick.h"
#include "game/vehicles.h"
#include "script/script_hooks.h"
#include "tests/support/test_support.h"

namespace {

// A door used from a script takes the zone rate of where the party ends up:
// a vehicle's zone 255 is the table's last entry, and a pending fade-in skips it.
TEST(ScriptWorld, TheDeferredDoorAppliesTheArrivalsZoneRate) {
  GameStateGuard guard;
  ScriptHooks saved = script_hooks;
  script_world_install();
  vehicle_state.active = 1;
  vehicle_state.dat.RandomBattles = 255;
  current_map.zone_rate_table[ZONE_RATE_COUNT - 1] = 7;
  current_map.battle_counter = 20;
  script_hooks.use_door(0);
  EXPECT_EQ(current_map.battle_counter, 13);
  current_map.battle_counter = 5;
  script_hooks.use_door(0);
  EXPECT_EQ(current_map.battle_counter, 0) << "never below 0";
  current_map.battle_counter = 20;
  fade_in_pending = 3;
  script_hooks.use_door(0);
  EXPECT_EQ(current_map.battle_counter, 20);
  set_script_hooks(saved);
}

}  // namespace
