// The ridden vehicle: boarding through an NPC, the height phases, the keys
// while riding, landing ahead and the vehicle state of a saved game.
#include "game/vehicles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/bitset.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/tags.h"
#include "data/tilemap.h"
#include "game/world/current_map.h"
#include "game/hero_movement.h"
#include "game/npc_movement.h"
#include "game/npc_use.h"
#include "game/world/party.h"
#include "game/world/textbox_state.h"
#include "gfx/controls.h"
#include "tests/game/walk_fixture.h"

namespace {

// One ".veh" record (40 words) by hand, from the record layout.
struct VehicleWords {
  std::vector<int> w = std::vector<int>(40, 0);
  VehicleWords& set(int word, int value) {
    w[static_cast<size_t>(word)] = value;
    return *this;
  }
  VehicleWords& flag(int bit) { return set(9, w[9] | (1 << bit)); }
};
enum {
  W_SPEED = 8, W_RANDOM_BATTLES = 11, W_USE_KEY = 12, W_MENU_KEY = 13, W_RIDING_TAG = 14, W_ON_MOUNT = 15,
  W_ON_DISMOUNT = 16, W_OVERRIDE_WALLS = 17, W_BLOCKED_BY = 18, W_MOUNT_FROM = 19, W_DISMOUNT_TO = 20,
  W_ELEVATION = 21,
};

class Vehicles : public WalkTest {
 protected:
  Vehicles() {
    game_prefix = dir.file("game");
    party_slots[0] = 1;
    for (int& c : control_state) c = 0;
  }
  ~Vehicles() override {
    game_prefix.clear();
    for (int& c : control_state) c = 0;
  }
  void write_vehicles(const std::vector<VehicleWords>& vehicles) {
    std::vector<int> words;
    for (const VehicleWords& v : vehicles) words.insert(words.end(), v.w.begin(), v.w.end());
    write_words_file(game_prefix + ".veh", words);
  }
  // Riding vehicle 0 (as boarding left it, the party up at its elevation) with
  // its NPC, instance 0, under the leader.
  void riding(const VehicleWords& v) {
    write_vehicles({v});
    LoadVehicle(game_prefix + ".veh", vehicle_state.dat, 0);
    vehicle_state.active = -1;
    vehicle_state.npc = 0;
    vehicle_state.old_speed = 4;
    place_npc(0, caterpillar_x[0] / 20, caterpillar_y[0] / 20, 0);
    for (int r = 0; r < 4; ++r) caterpillar_z[5 * r] = vehicle_state.dat.Elevation;
  }
  // One tick's riding, then the heroes and NPCs move, as the tick does them.
  static int tick() {
    int r = update_vehicle();
    move_heroes();
    move_npcs();
    return r;
  }
  static void press(int control) {
    for (int& c : control_state) c = 0;
    control_state[control] = 3;
  }
  TempDir dir;
};

TEST_F(Vehicles, BoardingWalksTheTwoHeroesToItAndLeavingRestoresTheSpeed) {
  party_slots[1] = 2;  // ranks 2 and 3 have no hero and count as there at once
  write_vehicles({VehicleWords()
                      .set(W_SPEED, 3)
                      .set(W_RIDING_TAG, 50)
                      .set(W_ON_MOUNT, 6)
                      .set(W_ON_DISMOUNT, -9)});
  npc_defs[0].vehicle = 1;
  place_npc(0, 5, 6, 0);
  hero_speed[0] = 3;  // a speed of 3 comes back as 10 too
  use_npc(USE_BY_KEY, 0, 0);
  EXPECT_EQ(vehicle_state.active, -1);
  EXPECT_EQ(vehicle_state.mounting, -1);
  EXPECT_EQ(vehicle_state.old_speed, 3);
  EXPECT_EQ(hero_speed[0], 10) << "the party walks to it at 10";
  EXPECT_TRUE(tag_is_set(50));

  int result = 0, ticks = 0;
  while (vehicle_state.mounting && ticks < 20) {
    result = tick();
    ++ticks;
  }
  EXPECT_EQ(result, 7) << "OnMount 6 shows box 6";
  for (int r = 0; r < 2; ++r) {
    EXPECT_EQ(caterpillar_x[5 * r], 100) << r;
    EXPECT_EQ(caterpillar_y[5 * r], 120) << r;
  }
  EXPECT_EQ(hero_speed[0], 10) << "the vehicle's speed 3 rides at 10";
  EXPECT_FALSE(vehicle_in_transition());

  caterpillar_dir[0] = 1;
  hero_xgo[0] = -20;
  EXPECT_EQ(tick(), 0);
  EXPECT_EQ(caterpillar_x[0], 110);
  EXPECT_EQ(npc_instances[0].x, 110) << "the vehicle goes with the leader";
  tick();
  press(CTL_USE);
  EXPECT_EQ(update_vehicle(), 0);
  EXPECT_EQ(vehicle_state.dismount, -1) << "no elevation: the landing tile is chosen next tick";
  press(CTL_MENU);
  EXPECT_EQ(update_vehicle(), -9) << "left at once: OnDismount runs script 9";
  EXPECT_EQ(vehicle_state.active, 0);
  EXPECT_EQ(hero_speed[0], 10);
  EXPECT_FALSE(tag_is_set(50));
  EXPECT_GE(current_map.battle_counter, 40);
  EXPECT_LE(current_map.battle_counter, 159);
  EXPECT_EQ(npc_instances[0].x, 120);
}

// Heights after each tick: rising halves the way (halves to the even
// neighbour), falling starts slowly; a phase ends on the tick after its last change.
TEST_F(Vehicles, ElevationEightRisesAndFallsByHalfTheWay) {
  struct Case {
    int dismount_to;
    std::vector<int> heights_after_landing;
    int active_after;
  };
  const Case cases[] = {
      {0, {0}, 0},                  // rule 0 lands anywhere: left
      {1, {0, 4, 6, 7, 8, 8}, -1},  // bit A is not set here: it rises again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dismount_to);
    riding(VehicleWords().set(W_ELEVATION, 8).set(W_DISMOUNT_TO, c.dismount_to));
    for (int r = 0; r < 4; ++r) caterpillar_z[5 * r] = 0;
    vehicle_state.rising = -1;
    std::vector<int> up;
    for (int t = 0; t < 5; ++t) {
      update_vehicle();
      up.push_back(caterpillar_z[0]);
      EXPECT_EQ(caterpillar_z[15], caterpillar_z[0]);
    }
    EXPECT_EQ(up, (std::vector<int>{4, 6, 7, 8, 8}));
    EXPECT_EQ(vehicle_state.rising, 0);

    press(CTL_USE);
    update_vehicle();
    EXPECT_EQ(vehicle_state.falling, -1);
    press(CTL_MENU);
    std::vector<int> down;
    for (int t = 0; t < 6; ++t) {
      update_vehicle();
      down.push_back(caterpillar_z[0]);
    }
    EXPECT_EQ(down, (std::vector<int>{7, 6, 5, 3, 1, -3}));
    std::vector<int> after;
    for (size_t t = 0; t < c.heights_after_landing.size(); ++t) {
      update_vehicle();
      after.push_back(caterpillar_z[0]);
    }
    EXPECT_EQ(after, c.heights_after_landing);
    EXPECT_EQ(vehicle_state.active, c.active_after);
    vehicle_state = VehicleState{};
  }
}

TEST_F(Vehicles, ARefusedLandingWithoutElevationKeepsThePartyRiding) {
  riding(VehicleWords().set(W_DISMOUNT_TO, 2));
  for (bool b : {false, true}) {
    wall(5, 5, b ? PASS_VEHICLE_B : 0);
    press(CTL_USE);
    update_vehicle();
    press(CTL_MENU);
    update_vehicle();
    EXPECT_EQ(vehicle_state.active, b ? 0 : -1) << "bit B set: " << b;
    EXPECT_FALSE(vehicle_in_transition());
  }
}

// What the use and cancel keys do while riding, and when they are not read.
TEST_F(Vehicles, KeysWhileRiding) {
  struct Case {
    const char* name;
    int use_action, menu_action;
    bool use, cancel;
    void (*setup)();
    int want;
  };
  auto none = [] {};
  const Case cases[] = {
      {"use opens the menu", -1, -2, true, false, none, 1},
      {"use runs script 5", 5, -2, true, false, none, -5},
      {"-2 does nothing", -2, -1, true, false, none, 0},
      {"another negative does nothing", -7, -2, true, false, none, 0},
      {"cancel opens the menu", -2, -1, false, true, none, 1},
      {"both: the second wins", 3, 4, true, true, none, -4},
      {"a held key is not a press", 5, 5, false, false, [] { control_state[CTL_USE] = 1; }, 0},
      {"the leader is between tiles", 5, 5, true, false, [] { hero_xgo[0] = 4; }, 0},
      {"a box is shown", 5, 5, true, false, [] { textbox_state.shown = -1; }, 0},
      {"the player is suspended", 5, 5, true, false, [] { setbit(gen, GEN_SUSPEND_BITS, SUSPEND_PLAYER, 1); }, 0},
      {"a phase is running", 5, 5, true, false,
       [] {
         vehicle_state.dat.Elevation = 8;
         vehicle_state.rising = -1;
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    riding(VehicleWords().set(W_USE_KEY, c.use_action).set(W_MENU_KEY, c.menu_action));
    for (int& s : control_state) s = 0;
    if (c.use) control_state[CTL_USE] = 3;
    if (c.cancel) control_state[CTL_CANCEL] = 2;
    c.setup();
    EXPECT_EQ(update_vehicle(), c.want);
    vehicle_state = VehicleState{};
    hero_xgo[0] = 0;
    textbox_state.shown = 0;
    gen[GEN_SUSPEND_BITS] = 0;
  }
}

// Flags 6 and 7: the heroes walk through a wall onto the tile ahead. Flag 6
// alone: they land on the vehicle's tile and the leader's step ahead meets the wall.
TEST_F(Vehicles, LeavingAheadOfTheVehicle) {
  for (bool no_step : {true, false}) {
    SCOPED_TRACE(no_step);
    leader_at(5, 5);
    caterpillar_dir[0] = 1;
    wall(5, 5, PASS_WALL_RIGHT);
    VehicleWords v = VehicleWords().flag(6);
    if (no_step) v.flag(7);
    riding(v);
    press(CTL_USE);
    for (int t = 0; t < 12 && vehicle_state.active; ++t) {
      tick();
      press(CTL_MENU);
    }
    EXPECT_EQ(vehicle_state.active, 0);
    for (int t = 0; t < 6; ++t) tick();
    EXPECT_EQ(caterpillar_x[0], no_step ? 120 : 100);
    EXPECT_EQ(caterpillar_y[0], 100);
    EXPECT_EQ(npc_instances[0].x, 100) << "the vehicle stays where it was left";
    vehicle_state = VehicleState{};
  }
}

TEST_F(Vehicles, AVehicleNpcNumberFromASavedGameIsChecked) {
  for (int npc : {-1, NPC_INSTANCE_COUNT, 40000}) {
    riding(VehicleWords().set(W_RIDING_TAG, 60));
    set_tag(60, true);
    vehicle_state.npc = npc;
    LogCapture log;
    EXPECT_EQ(update_vehicle(), 0);
    EXPECT_TRUE(log.contains("update_vehicle: vehicle NPC " + std::to_string(npc) + " out of range"));
    EXPECT_EQ(vehicle_state.active, 0) << "the party gets off";
    EXPECT_FALSE(tag_is_set(60));
    EXPECT_EQ(hero_speed[0], 4);
  }
}

}  // namespace
