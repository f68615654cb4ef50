// The NPC commands run by assembled scripts on the real placements: finding
// NPCs by reference, tile and pixel, changing them, reading their definitions,
// and creating them when the placements run out.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "data/general_data.h"
#include "data/npcs.h"
#include "game/world/map_properties.h"
#include "script/script_runner.h"
#include "tests/commands/world_command_fixture.h"

namespace {

class NpcCommands : public WorldCommandTest {
 protected:
  void place(int instance, int id_field, int x, int y) {
    npc_instances[instance].id = id_field;
    npc_instances[instance].x = x;
    npc_instances[instance].y = y;
  }
};

TEST_F(NpcCommands, FindingNpcsByIdTileAndPixel) {
  place(3, 6, 80, 120);   // NPC id 5 on tile 4, 6
  place(7, 6, 99, 139);   // NPC id 5, pixel 99 still tile 4, 6
  place(9, -6, 80, 120);  // NPC id 5, hidden: never found by id or place
  place(12, 2, 300, 0);
  struct Case {
    const char* expression;
    int result;
  };
  const Case cases[] = {
      {"(cmd 120 5 0)", -4},   {"(cmd 120 5 1)", -8},  {"(cmd 120 5 2)", 0},  {"(cmd 120 100 0)", 0},
      {"(cmd 120 -1 0)", 0},   {"(cmd 123 5)", 2},     {"(cmd 123 100)", 0},
      {"(cmd 121 4 6 -1)", 2}, {"(cmd 121 4 6 1)", -8}, {"(cmd 121 4 6 2)", 0}, {"(cmd 121 4 6 -2)", 0},
      {"(cmd 165 99 139 -1)", 2},   // inside both squares
      {"(cmd 165 100 139 -1)", 1},  // past the first square's right edge
      {"(cmd 165 319 19 0)", -13},  {"(cmd 165 320 19 0)", 0},
      {"(cmd 122 -10)", 5},      // a hidden instance still has its id
      {"(cmd 122 -1)", -1},      // a free one has none
      {"(cmd 122 -301)", -1},  {"(cmd 122 100)", -1},
      {"(cmd 45 -8)", 4},  {"(cmd 46 -8)", 6},  {"(cmd 45 12)", 0},  // NPC id 12 is nowhere
  };
  for (const Case& c : cases) EXPECT_EQ(value_of(c.expression), c.result) << c.expression;
  // Hiding the first copy by its tags makes the second the first.
  npc_instances[3].id = -6;
  EXPECT_EQ(value_of("(cmd 120 5 0)"), -8);
  EXPECT_EQ(value_of("(cmd 123 5)"), 1);
  EXPECT_TRUE(script_errors().empty());
}

TEST_F(NpcCommands, ChangingAnNpc) {
  map_width = 10;
  map_height = 8;
  struct Case {
    const char* statement;
    int x, y, xgo, ygo, dir, frame;
    bool wrap = false;
  };
  const Case cases[] = {
      {"(cmd 26 -1 5)", 40, 60, 0, 0, 2, 2},
      {"(cmd 26 -1 -3)", 40, 60, 0, 0, 2, 0},
      {"(cmd 52 -1 3 2)", 40, 60, 40, 0, 3, 0},    // left: positive x movement
      {"(cmd 52 -1 1 2)", 40, 60, -40, 0, 1, 0},
      {"(cmd 52 -1 0 1)", 40, 60, 0, 20, 0, 0},
      {"(cmd 52 -1 2 1)", 40, 60, 0, -20, 2, 0},
      {"(cmd 52 -1 4 1)", 40, 60, 0, 0, 2, 0},     // no such direction
      // A distance past what an int holds in pixels stays a whole number of tiles.
      {"(cmd 52 -1 3 2147483647)", 40, 60, INT_MAX / 20 * 20, 0, 3, 0},
      {"(cmd 52 -1 0 -2147483648)", 40, 60, 0, -(INT_MAX / 20 * 20), 0, 0},
      {"(cmd 54 -1 -5)", 40, 60, 0, 0, 1, 0},
      {"(cmd 54 -1 -2147483648)", 40, 60, 0, 0, 0, 0},
      {"(cmd 88 -1 3 4)", 60, 80, 0, 0, 2, 0},
      {"(cmd 88 -1 -5 99)", 0, 140, 0, 0, 2, 0},   // held on the map
      {"(cmd 88 -1 2147483647 -2147483648)", 180, 0, 0, 0, 2, 0},
      {"(cmd 88 -1 -1 8)", 180, 0, 0, 0, 2, 0, true},  // wrapped round
      {"(cmd 88 -1 -2147483648 2147483647)", 40, 140, 0, 0, 2, 0, true},
      {"(cmd 26 -2 1)", 40, 60, 0, 0, 2, 0},        // instance 1 is another NPC
  };
  for (const Case& c : cases) {
    npc_instances[0] = NPCInstance{};
    place(0, 1, 40, 60);
    npc_instances[0].dir = 2;
    gmap[GMAP_EDGE_MODE] = c.wrap ? EDGE_WRAP : EDGE_CROP;
    run_statement(next_id++, c.statement);
    const NPCInstance& n = npc_instances[0];
    EXPECT_EQ((std::vector<int>{n.x, n.y, n.xgo, n.ygo, n.dir, n.frame}),
              (std::vector<int>{c.x, c.y, c.xgo, c.ygo, c.dir, c.frame}))
        << c.statement;
  }
  EXPECT_TRUE(script_errors().empty());
}

TEST_F(NpcCommands, FramesWalkingExtrasAndIds) {
  place(0, 1, 0, 0);
  run_statement(next_id++, "(cmd 26 -1 5)");
  EXPECT_EQ(value_of("(cmd 192 -1)"), 1);
  EXPECT_EQ(value_of("(cmd 177 -1)"), 0);
  EXPECT_EQ(value_of("(cmd 117 -1)"), 1);
  npc_instances[0].ygo = 7;
  EXPECT_EQ(value_of("(cmd 177 -1)"), 1);
  EXPECT_EQ(value_of("(cmd 117 -1)"), 0);
  EXPECT_EQ(value_of("(cmd 117 -300)"), 1) << "a free instance stands still";

  run_statement(next_id++, "(cmd 194 -1 2 -77)");
  run_statement(next_id++, "(cmd 194 -1 3 5)");
  run_statement(next_id++, "(cmd 194 -1 -1 5)");
  EXPECT_EQ((std::vector<int>{npc_instances[0].extra[0], npc_instances[0].extra[1], npc_instances[0].extra[2]}),
            (std::vector<int>{0, 0, -77}));
  EXPECT_EQ(value_of("(cmd 193 -1 2)"), -77);
  EXPECT_EQ(value_of("(cmd 193 -1 3)"), 0);

  run_statement(next_id++, "(cmd 124 -1 100)");
  EXPECT_EQ(npc_instances[0].id, 1) << "no NPC id 100";
  run_statement(next_id++, "(cmd 124 -1 99)");
  EXPECT_EQ(npc_instances[0].id, 100);
  run_statement(next_id++, "(cmd 39 99)");
  EXPECT_EQ(gen[GEN_CAMERA_MODE], CAMERA_FOLLOW_NPC);
  EXPECT_EQ(gen[GEN_CAMERA_ARG1], 0);
  run_statement(next_id++, "(cmd 126 99)");
  EXPECT_EQ(npc_instances[0].id, 0);
  EXPECT_TRUE(script_errors().empty());
}

// readnpc reads a definition by NPC id or through an instance; an instance
// whose id field names no definition (from a map or saved game) reads 0.
TEST_F(NpcCommands, ReadNpcChecksTheDefinitionBeforeReadingIt) {
  npc_defs[5].speed = 4;
  npc_defs[99].script = 12;
  place(2, -6, 0, 0);       // hidden NPC id 5
  place(3, 500, 0, 0);      // names no definition
  place(4, INT_MIN, 0, 0);
  struct Case {
    const char* expression;
    int result;
  };
  const Case cases[] = {
      {"(cmd 182 5 3)", 4},  {"(cmd 182 99 12)", 12}, {"(cmd 182 -3 3)", 4},  {"(cmd 182 5 15)", 0},
      {"(cmd 182 5 -1)", 0}, {"(cmd 182 -4 3)", 0},   {"(cmd 182 -5 3)", 0},  {"(cmd 182 -1 3)", 0},
      {"(cmd 182 -301 3)", 0}, {"(cmd 182 100 3)", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(value_of(c.expression), c.result) << c.expression;
  EXPECT_TRUE(script_errors().empty());
}

TEST_F(NpcCommands, CreateNpcTakesTheLastFreeThenAHiddenInstance) {
  map_width = 10;
  map_height = 8;
  npc_instances[299].frame = 2;
  npc_instances[299].xgo = 20;
  EXPECT_EQ(value_of("(cmd 125 7 3 -20 -7)"), -300);
  const NPCInstance& made = npc_instances[299];
  EXPECT_EQ((std::vector<int>{made.id, made.x, made.y, made.dir, made.xgo, made.frame}),
            (std::vector<int>{8, 60, 0, 3, 0, 2}));
  EXPECT_EQ(value_of("(cmd 125 100 0 0 0)"), 0);
  EXPECT_EQ(value_of("(cmd 125 0 2147483647 0 0)"), -299) << "held on the map";
  EXPECT_EQ(npc_instances[298].x, 180);
  EXPECT_TRUE(script_errors().empty());

  for (int i = 0; i < NPC_MAP_PLACEMENTS; i++) place(i, 1, 0, 0);
  place(17, -4, 40, 60);
  place(42, -3, 0, 0);
  EXPECT_EQ(value_of("(cmd 125 2 1 2 0)"), -43);
  EXPECT_EQ(script_errors(), (std::vector<std::string>{
                                 "Scripterr(1): create NPC: trying to create NPC id 2 at 20,40",
                                 "Scripterr(4): create NPC warning: had to overwrite tag-disabled NPC id 2 at 0,0: "
                                 "too many NPCs exist",
                             }));
  EXPECT_EQ(npc_instances[42].id, 3);
  EXPECT_EQ(value_of("(cmd 125 2 2147483647 1 0)"), -18);
  EXPECT_EQ(value_of("(cmd 125 2 -2147483648 1 0)"), 0) << "all 300 shown";
  EXPECT_EQ(script_errors(), (std::vector<std::string>{
                                 "Scripterr(1): create NPC: trying to create NPC id 2 at -42949672960,20",
                                 "Scripterr(4): create NPC error: couldn't create NPC: too many NPCs exist",
                             }));
}

// waitfornpc waits while the NPC walks; one removed mid-walk keeps its
// leftover steps, which nobody walks, so the wait ends.
TEST_F(NpcCommands, WaitForNpcEndsWhenTheWalkerIsRemoved) {
  place(0, 1, 0, 0);
  run_statement(next_id++, "(cmd 52 -1 1 2) (cmd 4 -1)");
  interpret_scripts();
  EXPECT_TRUE(waiting()) << "the walk is still to do";
  npc_instances[0].id = 0;
  interpret_scripts();
  EXPECT_FALSE(waiting());
}

}  // namespace
