// Walkabouts and the caterpillar: the sprites of the party and the NPCs, their
// drawing with heights and shadows, and the trail of points the party walks along.
#pragma once

#include "gfx/sprite_cache.h"

// The walkabout picture of each active hero with its palette, from the sprite cache.
using WalkaboutImage = SpriteWithPalette;
// One per rank (the present heroes of party slots 0..3 in slot order); empty for no hero.
extern WalkaboutImage hero_walkabouts[4];

// Start-up, leaving a package, exit, tests: gives every hero's and NPC
// definition's walkabout back to the caches and forgets the missing sprites logged.
void walkabouts_reset();

// Reloads the walkabout of every present hero of slots 0..3 by rank, then the hero tags.
void reload_party_sprites();
// reload_party_sprites, then the sprite and palette of all 100 NPC definitions.
void reload_walkabout_sprites();
// Rebuilds the trail points between the heroes' points (after a load).
void interpolate_caterpillar();
// Draws the party's walkabouts along the caterpillar on a page, lower ones over
// higher ones; a hero without a sprite is logged once and left out.
void cathero(int page);
// Draws the walkabouts of the shown NPCs on a page, the ridden vehicle raised
// with its shadow.
void draw_npcs(int page);

// The screen position (sx, sy) of a walkabout at map pixel x, y on a page of
// page_w by page_h, choosing the nearer copy on a wrapping map (edge mode 1); always -1.
int walkabout_screen_pos(int x, int y, int& sx, int& sy, int map_w, int map_h, int edge, int page_w = 320,
                         int page_h = 200);
// Of the copies of screen offset p on a wrapping map m pixels long, the one to
// show on a screen s pixels long; p itself for a map of no length.
int wrap_screen_offset(int p, int s, int m);
