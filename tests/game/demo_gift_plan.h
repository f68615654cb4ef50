// The way to the demo's magician and his gift, for the in-process runner and
// for the real window: along the top row, down the fifth column and back along
// the fourth row to the tile below him, then up to face him (tools/demo/map0.txt).
#pragma once

#include <cstdint>

class GameRunner;

constexpr uint32_t GIFT_DARK_RED = 0xA30000;  // the fade's colour: 40 on the script's 0..63 scale
// The gift menu's box on the page once it is open.
constexpr int GIFT_BOX_X = 112, GIFT_BOX_Y = 82, GIFT_BOX_W = 96, GIFT_BOX_H = 36;

// The frames of the plan, from a new game at frame 10.
struct GiftPlan {
  int talk = 0;   // facing the magician; the use key shows his box
  int close = 0;  // the use key closes it: the screen fades to dark red
  int wake = 0;   // the key the script waits for: the map fades back in
  int end = 0;    // the gift menu is open
};
// The ticks the script waits between the fade-in and the gift menu.
constexpr int GIFT_MENU_DELAY = 30;

// Schedules the keys on the runner.
GiftPlan plan_magician_gift(GameRunner& run);
