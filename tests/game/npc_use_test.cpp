// Using NPCs: which NPC a use finds, how it turns, what it gives and sets,
// boarding its vehicle, and the visibility rule of tags and one-time numbers.
#include "game/npc_use.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/tags.h"
#include "data/tilemap.h"
#include "game/hero_movement.h"
#include "game/world/inventory.h"
#include "game/npc_movement.h"
#include "game/world/textbox_state.h"
#include "game/vehicles.h"
#include "tests/game/walk_fixture.h"

namespace {

// Most tests put NPCs of definition 0 around the leader, call use_npc and read the traces it
// leaves: the gift in the inventory, the NPC's facing and pending step, used_npc, the one-time tag
// and the sign of the instance's id, which is positive while shown and negative while hidden. The
// visibility test drives update_npc_visibility directly, and the vehicle tests add a definition
// file and passability bits. Much of this state is global, so rows and tests set it afresh before
// each call.
constexpr int GIFT = 3;  // the item every used NPC here gives

class NpcUse : public WalkTest {
 protected:
  NpcUse() {
    game_prefix = dir.file("game");
    // One item per use makes the inventory count the witness of whether a use took place.
    npc_defs[0].item = GIFT;
  }
  // The body runs before dir is destroyed, so the global prefix never names a folder that is gone.
  ~NpcUse() override { game_prefix.clear(); }
  TempDir dir;
};

// The leader stands at 100, 100. Each case places NPC 0 (its definition's
// activation and facing given, itself facing right) and uses it.
TEST_F(NpcUse, WhichNpcAUseFindsAndHowItTurns) {
  struct Case {
    const char* name;
    int cause, leader_dir, preset;  // preset: used_npc before the call
    int x, y, xgo, ygo;             // NPC 0
    int activation, facing;
    bool hidden, ridden;
    bool used;
    // A turned NPC faces opposite the leader: leader 2 gives 0, 1 gives 3, 3 gives 1. The old
    // facing is recorded even when it equals the new one, as in the touch rows; -1 means no turn
    // was made.
    int dir, old_dir, want_xgo, want_ygo;
  };
  // A negative pending step moves towards larger coordinates. The tile ahead of a leader facing
  // down is at y 120. At y 128 with -12 left, the NPC is bound for 140 and has walked 8, so its
  // step becomes +8, back to 120. At 132 with +12 it already ends on 120 and keeps its step. At
  // 148 with -12 it goes from 140 to 160, so it is not found.
  const Case cases[] = {
      {"key, facing it", USE_BY_KEY, 2, -1, 100, 120, 0, 0, NPC_USE_KEY, 0, false, false, true, 0, 1, 0, 0},
      {"key to the right", USE_BY_KEY, 1, -1, 120, 100, 0, 0, NPC_USE_KEY, 0, false, false, true, 3, 1, 0, 0},
      {"key on a step-on NPC", USE_BY_KEY, 2, -1, 100, 120, 0, 0, NPC_STEP_ON, 0, false, false, false, 1, -1, 0, 0},
      {"key on a touch NPC", USE_BY_KEY, 2, -1, 100, 120, 0, 0, NPC_TOUCH, 0, false, false, true, 0, 1, 0, 0},
      {"key facing away", USE_BY_KEY, 0, -1, 100, 120, 0, 0, NPC_USE_KEY, 0, false, false, false, 1, -1, 0, 0},
      {"facing 2 does not turn", USE_BY_KEY, 2, -1, 100, 120, 0, 0, NPC_USE_KEY, 2, false, false, true, 1, -1, 0, 0},
      {"facing 1 turns", USE_BY_KEY, 2, -1, 100, 120, 0, 0, NPC_USE_KEY, 1, false, false, true, 0, 1, 0, 0},
      {"touched, named", USE_BY_TOUCH, 3, 0, 160, 160, 0, 0, NPC_TOUCH, 0, false, false, true, 1, 1, 0, 0},
      {"touched at its place", USE_BY_TOUCH, 3, -1, 100, 100, 0, 0, NPC_STEP_ON, 0, false, false, true, 1, 1, 0, 0},
      {"a script's NPC does not turn", USE_BY_SCRIPT, 2, 0, 160, 160, 0, 0, NPC_USE_KEY, 0, false, false, true, 1, -1,
       0, 0},
      {"a script without an NPC", USE_BY_SCRIPT, 2, -1, 100, 120, 0, 0, NPC_USE_KEY, 0, false, false, false, 1, -1, 0,
       0},
      // Walking down from the tile ahead, 8 pixels gone: it walks back.
      {"leaving the tile ahead", USE_BY_KEY, 2, -1, 100, 128, 0, -12, NPC_USE_KEY, 0, false, false, true, 0, 1, 0, 8},
      {"coming to the tile ahead", USE_BY_KEY, 2, -1, 100, 132, 0, 12, NPC_USE_KEY, 0, false, false, true, 0, 1, 0,
       12},
      {"between two other tiles", USE_BY_KEY, 2, -1, 100, 148, 0, -12, NPC_USE_KEY, 0, false, false, false, 1, -1, 0,
       -12},
      {"coming from the left", USE_BY_KEY, 2, -1, 88, 120, -12, 0, NPC_USE_KEY, 0, false, false, true, 0, 1, -12, 0},
      {"hidden", USE_BY_KEY, 2, -1, 100, 120, 0, 0, NPC_USE_KEY, 0, true, false, false, 1, -1, 0, 0},
      {"the ridden vehicle", USE_BY_KEY, 2, -1, 100, 120, 0, 0, NPC_USE_KEY, 0, false, true, false, 1, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, gifts from earlier rows would add up and the count could not be 0 or 1.
    inventory_reset();
    caterpillar_dir[0] = c.leader_dir;
    NPCInstance& npc = place_npc(0, 0, 0, 0, 1);
    // Pixels replace the tile position, because the moving rows stand between tiles.
    npc.x = c.x;
    npc.y = c.y;
    npc.xgo = c.xgo;
    npc.ygo = c.ygo;
    if (c.hidden) npc.id = -npc.id;
    npc_defs[0].activation = c.activation;
    npc_defs[0].facing = c.facing;
    // vehicle_state.npc names NPC 0 in every row, but it rules the NPC out only while a vehicle is
    // active.
    vehicle_state.active = c.ridden ? -1 : 0;
    vehicle_state.npc = 0;
    used_npc = c.preset;
    // -1 is no facing, so a use that leaves the old facing alone can be told from one that stores
    // it.
    used_npc_old_dir = -1;
    use_npc(c.cause, c.x, c.y);
    EXPECT_EQ(count_item(GIFT), c.used ? 1 : 0);
    EXPECT_EQ(npc.dir, c.dir);
    EXPECT_EQ(used_npc_old_dir, c.old_dir);
    EXPECT_EQ(npc.xgo, c.want_xgo);
    EXPECT_EQ(npc.ygo, c.want_ygo);
    EXPECT_EQ(used_npc, -1) << "no box: nothing stays in use";
  }
}

TEST_F(NpcUse, ANpcWithABoxStaysInUseAndTheBoxDecidesTheVisibility) {
  gen[GEN_LAST_TEXTBOX] = 2;
  npc_defs[0].text_box = 2;
  npc_defs[0].one_time = 5;
  place_npc(3, 5, 6, 0);
  use_npc(USE_BY_KEY, 0, 0);
  EXPECT_EQ(used_npc, 3);
  EXPECT_EQ(textbox_state.shown, -1);
  EXPECT_EQ(textbox_state.box_id, 2);
  // The one-time number is offset by 1000: 5 sets tag 1005.
  EXPECT_TRUE(tag_is_set(1005));
  EXPECT_GT(npc_instances[3].id, 0) << "still shown while its box is";

  // Both NPCs share definition 0, so this change and the used one-time number apply to NPC 3 as
  // well as to NPC 4.
  npc_defs[0].text_box = 0;
  clear_textbox();
  place_npc(4, 4, 5, 0);
  // Facing left from tile 5, 5 points the key at NPC 4 on 4, 5, so NPC 3 is hidden without being
  // the one used.
  caterpillar_dir[0] = 3;
  use_npc(USE_BY_KEY, 0, 0);
  EXPECT_LT(npc_instances[3].id, 0) << "without a box, the use updates the visibility";
  EXPECT_LT(npc_instances[4].id, 0);
}

TEST_F(NpcUse, TheVisibilityRule) {
  struct Case {
    const char* name;
    // A positive condition needs its tag set, a negative one needs it clear, and 0 asks nothing;
    // both must hold. One-time number n hides the NPC once tag 1000 + n is set, for n from 1 to
    // 1047. Outside that range it is ignored: -5 must not look at tag 995.
    int cond1, cond2, one_time;
    std::vector<int> tags;
    bool shown;
  };
  const Case cases[] = {
      {"no conditions", 0, 0, 0, {}, true},
      {"tag 10 set", 10, 0, 0, {10}, true},
      {"tag 10 clear", 10, 0, 0, {}, false},
      {"second: tag 11 clear", 10, -11, 0, {10}, true},
      {"second: tag 11 set", 10, -11, 0, {10, 11}, false},
      {"never", 1, 0, 0, {}, false},
      {"one-time 5 unused", 0, 0, 5, {}, true},
      {"one-time 5 used", 0, 0, 5, {1005}, false},
      {"one-time 1047 used", 0, 0, 1047, {2047}, false},
      // Tag 1000 is an ordinary tag: it hides only NPCs with a one-time number.
      {"no one-time number, tag 1000 set", 0, 0, 0, {1000}, true},
      {"a one-time number past the tags", 0, 0, 1048, {}, true},
      {"a negative one-time number", 0, 0, -5, {995}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tags_reset();
    for (int t : c.tags) set_tag(t, true);
    npc_defs[0].tag_condition1 = c.cond1;
    npc_defs[0].tag_condition2 = c.cond2;
    npc_defs[0].one_time = c.one_time;
    // One instance starts hidden and one shown, so each row checks that the rule can both flip a
    // sign and leave it.
    place_npc(0, 1, 1, 0).id = -1;  // hidden
    place_npc(1, 2, 1, 0);          // shown
    update_npc_visibility();
    EXPECT_EQ(npc_instances[0].id, c.shown ? 1 : -1);
    EXPECT_EQ(npc_instances[1].id, c.shown ? 1 : -1);
  }
  npc_instances[0].id = 0;
  npc_instances[1].id = -150;  // past the definitions: left alone
  update_npc_visibility();
  EXPECT_EQ(npc_instances[0].id, 0);
  EXPECT_EQ(npc_instances[1].id, -150);
}

TEST_F(NpcUse, OneTimeUseHidesUntilTheTagIsCleared) {
  npc_defs[0].one_time = 5;
  place_npc(0, 5, 6, 0);
  use_npc(USE_BY_KEY, 0, 0);
  EXPECT_TRUE(tag_is_set(1005));
  EXPECT_LT(npc_instances[0].id, 0);
  // Clearing the tag is followed by an update, which works the sign out again from the tags.
  set_tag(1005, false);
  update_npc_visibility();
  EXPECT_EQ(npc_instances[0].id, 1);

  npc_defs[0].one_time = 1048;  // would be tag 2048: no one-time tag at all
  LogCapture log;
  use_npc(USE_BY_KEY, 0, 0);
  EXPECT_EQ(npc_instances[0].id, 1);
  EXPECT_FALSE(log.contains("overflow"));
}

TEST_F(NpcUse, ItemAndVehicleFieldsBelowOneGiveAndBoardNothing) {
  npc_defs[0].item = -4;
  npc_defs[0].vehicle = -2;
  // These values are markers: loading a definition would overwrite them.
  vehicle_state.dat.Name = "kept";
  vehicle_state.dat.Speed = 6;
  place_npc(0, 5, 6, 0);
  LogCapture log;
  use_npc(USE_BY_KEY, 0, 0);
  EXPECT_EQ(count_item(-4), 0);
  EXPECT_EQ(vehicle_state.dat.Speed, 6) << "no vehicle definition was loaded";
  EXPECT_FALSE(log.contains("LoadVehicle"));
  EXPECT_EQ(npc_instances[0].dir, 0) << "the rest of the use goes on";
}

class NpcUseVehicle : public NpcUse {
 protected:
  // Vehicle 0: speed 6, riding tag 40, boarded from a tile with bit A only.
  NpcUseVehicle() {
    std::vector<int> words(40, 0);
    words[8] = 6;
    words[14] = 40;
    words[19] = 1;
    // The base constructor has already set game_prefix, so the file lands in the test's own
    // folder.
    write_words_file(game_prefix + ".veh", words);
    npc_defs[0].item = 0;
    // The field counts from 1, so 1 names vehicle 0 and 0 means none.
    npc_defs[0].vehicle = 1;
    place_npc(0, 5, 6, 0);
  }
};

TEST_F(NpcUseVehicle, AVehicleIsBoardedOnlyFromATileItsRuleAllows) {
  use_npc(USE_BY_KEY, 0, 0);
  EXPECT_EQ(vehicle_state.dat.Speed, 6) << "the definition is loaded";
  // Loading comes before the boarding check, so a refused vehicle still leaves its definition in
  // vehicle_state.dat.
  EXPECT_EQ(vehicle_state.active, 0) << "the vehicle's tile lacks bit A";
  EXPECT_EQ(hero_speed[0], 4);

  // The bit goes on the vehicle's own tile, 5, 6, not on the leader's.
  wall(5, 6, PASS_VEHICLE_A);
  use_npc(USE_BY_KEY, 0, 0);
  EXPECT_EQ(vehicle_state.active, -1);
  EXPECT_EQ(vehicle_state.mounting, -1);
  EXPECT_EQ(vehicle_state.npc, 0);
  EXPECT_EQ(vehicle_state.old_speed, 4);
  // While mounting, the leader moves at 10, neither the old 4 nor the vehicle's 6; the 4 is kept
  // in old_speed.
  EXPECT_EQ(hero_speed[0], 10);
  EXPECT_TRUE(tag_is_set(40));
}

TEST_F(NpcUseVehicle, AVehicleTouchedWhileRidingIsNotBoarded) {
  // The tile allows boarding, so riding already is what stops it here.
  wall(5, 6, PASS_VEHICLE_A);
  place_npc(1, 2, 2, 0);
  vehicle_state.active = -1;
  vehicle_state.npc = 1;
  vehicle_state.old_speed = 4;
  vehicle_state.dat.Speed = 8;
  vehicle_state.dat.RidingTag = 41;
  set_tag(41, true);
  hero_speed[0] = 8;
  used_npc = 0;
  use_npc(USE_BY_TOUCH, 100, 120);
  EXPECT_EQ(vehicle_state.npc, 1);
  EXPECT_EQ(vehicle_state.mounting, 0);
  // Speed 8 and tag 41 belong to the ridden vehicle; loading the touched one would have brought 6
  // and 40.
  EXPECT_EQ(vehicle_state.dat.Speed, 8);
  EXPECT_EQ(hero_speed[0], 8);
  EXPECT_TRUE(tag_is_set(41));
  EXPECT_FALSE(tag_is_set(40));
}

}  // namespace
