// A small map to walk on for the movement tests: its size and edge mode, an
// empty pass map, no NPCs, the leader standing on a tile at speed 4 facing down,
// and random values given by the test. Everything is put back when it ends.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "data/npcs.h"
#include "tests/support/test_support.h"

class WalkTest : public ::testing::Test {
 protected:
  WalkTest();
  ~WalkTest() override;
  // A map of w by h tiles (10 by 10, crop edges, at the start) with no walls.
  void map(int w, int h, int edge);
  void wall(int tx, int ty, int bits);
  // The whole trail on tile tx, ty, standing.
  void leader_at(int tx, int ty);
  // Instance n on tile tx, ty showing definition def (0-based), facing dir.
  NPCInstance& place_npc(int n, int tx, int ty, int def, int dir = 2);
  // The next random_unit calls give these values in order, then 0.
  static void script_random(const std::vector<double>& values);
  GameStateGuard state;
};

// The pending step that starts a tile step in direction dir (0 up .. 3 left).
void start_step(int dir, int& xgo, int& ygo);
