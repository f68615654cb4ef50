// Stand-in until the hero and item tag module is built: no tag follows the party.
#include "game/tag_caches.h"

void load_tag_caches() {}
void update_hero_tags() {}
void update_item_tags() {}
