/*
 * Holds the party's four walkabout sprites and releases them together.
 */
#include "game/walkabouts.h"

WalkaboutImage hero_walkabouts[4];

void walkabouts_reset() {
  for (WalkaboutImage& w : hero_walkabouts) unload_sprite_with_palette(w);
}
