#include "tests/game/demo_gift_plan.h"

#include "gfx/input.h"
#include "tests/support/game/game_runner.h"

GiftPlan plan_magician_gift(GameRunner& run) {
  GiftPlan plan;
  int frame = 14;  // the start map is on the screen by then
  auto key = [&](int scancode, int wait) {
    run.press_at(frame, scancode);
    frame += wait;
  };
  run.press_at(10, SC_ENTER);
  for (int i = 0; i < 5; ++i) key(SC_RIGHT, 7);  // a tile's walk: 5 ticks, then a pause
  for (int i = 0; i < 3; ++i) key(SC_DOWN, 7);
  for (int i = 0; i < 4; ++i) key(SC_LEFT, 7);
  key(SC_UP, 4);
  plan.talk = frame;
  key(SC_SPACE, 12);  // the box's lines are all shown by then
  plan.close = frame;
  key(SC_SPACE, 20);
  plan.wake = frame;
  key(SC_SPACE, 50);
  plan.end = frame;
  return plan;
}
