// The hero and item tags: the tags that follow who is in the party and what it
// carries, set from the package's numbers whenever those change.
#pragma once

// When a game starts or is loaded: the hero and item tag numbers from the package.
void load_tag_caches();
// Recomputes the four tags of every hero from the party.
void update_hero_tags();
// Recomputes the four tags of every item from the inventory and equipment.
void update_item_tags();
