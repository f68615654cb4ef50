/*
 * Defines the party's shared walking state and sets it back to zero.
 */
#include "game/world/caterpillar.h"

#include <algorithm>
#include <iterator>

int caterpillar_x[16], caterpillar_y[16], caterpillar_z[16], caterpillar_dir[16];
int hero_xgo[4], hero_ygo[4], hero_speed[4], hero_walk_frame[4];
int hero_moved[4];
bool step_check_pending = false;
int harm_flash_pending = 0;

// N is deduced from the array passed by reference, so the fill covers the whole array, whether 16
// entries or 4.
template <typename T, size_t N>
static void zero(T (&a)[N]) {
  std::fill(std::begin(a), std::end(a), T{});
}

void caterpillar_reset() {
  zero(caterpillar_x);
  zero(caterpillar_y);
  zero(caterpillar_z);
  zero(caterpillar_dir);
  zero(hero_xgo);
  zero(hero_ygo);
  zero(hero_speed);
  zero(hero_walk_frame);
  zero(hero_moved);
  step_check_pending = false;
  harm_flash_pending = 0;
}
