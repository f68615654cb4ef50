// Stand-in until the walkabout module is built: no sprite is loaded or drawn.
#include "game/walkabouts.h"

void reload_walkabout_sprites() {}
void interpolate_caterpillar() {}
void cathero(int) {}
void draw_npcs(int) {}
