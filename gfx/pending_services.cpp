// Stand-ins for graphics services whose modules are not built yet; each goes
// when its module arrives.
#include "gfx/audio/audio.h"
#include "gfx/boxes.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/palette.h"
#include "gfx/sprite_cache.h"
#include "gfx/spriteset.h"


void audio_open() {}
void audio_shutdown() {}
int song_getvolume() { return 15; }
void sounds_unload_all() {}


// Nothing is cached until the sprite cache exists, so these are never reached.
void spriteset_free(SpriteSet*) {}
std::string spriteset_describe(const SpriteSet*) { return ""; }
void sfx_play(int, bool) {}
