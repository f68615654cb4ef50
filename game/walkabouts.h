// Walkabouts and the caterpillar: the sprites of the party and the NPCs, and
// the trail of points the party walks along.
#pragma once

#include "gfx/sprite_cache.h"

// The walkabout picture of each active hero with its palette, from the sprite cache.
using WalkaboutImage = SpriteWithPalette;
extern WalkaboutImage hero_walkabouts[4];

// Start-up, leaving a package, exit, tests: gives every hero's walkabout back to the caches.
void walkabouts_reset();

// Reloads the party's walkabouts and the sprites of all 100 NPC definitions.
void reload_walkabout_sprites();
// Rebuilds the trail points between the heroes' points (after a load).
void interpolate_caterpillar();
// Draws the party's walkabouts along the caterpillar on a page.
void cathero(int page);
// Draws the walkabouts of the shown NPCs on a page.
void draw_npcs(int page);
