// Stand-in until sprite sets are built: no frame array has one, so these are never reached.
#include "gfx/spriteset.h"

void spriteset_free(SpriteSet*) {}
std::string spriteset_describe(const SpriteSet*) { return ""; }
