// The hero and item tags: the tags that follow who is in the party and what it
// carries, set from the package's numbers whenever those change.
#pragma once

constexpr int TAGGED_HEROES = 60;     // heroes 0..59 have tags of their own
constexpr int TAGGED_ITEMS = 32001;   // items 0..32000

// The columns of hero_tags and item_tags.
enum { HERO_TAG_HAVE = 0, HERO_TAG_ALIVE = 1, HERO_TAG_LEADER = 2, HERO_TAG_ACTIVE = 3 };
enum { ITEM_TAG_HAVE = 0, ITEM_TAG_IN_INVENTORY = 1, ITEM_TAG_EQUIPPED = 2, ITEM_TAG_ACTIVE_EQUIPPED = 3 };

// Per hero and per item the four tag numbers of its definition (0 or 1: no tag).
// The item numbers are set only here (load_tag_caches, set_item_tag), which
// keep the highest item that has any, so the items above it cost nothing.
extern int hero_tags[TAGGED_HEROES][4];
extern const int (&item_tags)[TAGGED_ITEMS][4];
// One of the four tag numbers of an item (column ITEM_TAG_*); an item or
// column outside the table is logged and changes nothing.
void set_item_tag(int item, int column, int tag);

// Start-up, leaving a package, tests: no tag numbers.
void tag_caches_reset();

// When a game starts or is loaded: the hero and item tag numbers from the package.
void load_tag_caches();
// Recomputes the four tags of every hero from the party.
void update_hero_tags();
// Recomputes the four tags of every item from the inventory and the
// equipment. An item id outside the item table is skipped.
void update_item_tags();
