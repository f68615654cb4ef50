// Stand-in until music and sound are built: nothing plays; the song routines
// only keep current_song.
#include "gfx/audio/audio.h"

void audio_open() {}
void audio_shutdown() {}
void change_song(int n) { current_song = n; }
void stop_song() { current_song = -1; }
int song_getvolume() { return 15; }
void sounds_unload_all() {}
void sfx_play(int, bool) {}
