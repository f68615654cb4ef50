#include "gfx/audio/audio.h"

int current_song = -1;
int music_volume = 0;

void audio_reset() {
  sounds_unload_all();
  current_song = -1;
}
