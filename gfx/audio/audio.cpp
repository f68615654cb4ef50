// The audio layer's calls, each forwarded to the music_sdl backend, and the
// game's song and menu-sound services built on them.
#include "gfx/audio/audio.h"

#include "gfx/audio/music_sdl.h"

int current_song = -1;
int music_volume = 0;

void audio_reset() {
  sounds_unload_all();
  // Forgetting the number makes the next change_song play its song anew, even if it is the same
  // one.
  current_song = -1;
}

void audio_open() {
  music_init();
  sound_init();
}

void audio_shutdown() {
  music_close();
  sound_close();
}

void sounds_unload_all() { sound_reset(); }

void song_play(const std::string& file) {
  int format = song_format(file);
  music_play(file, format);
}

void song_pause() { music_pause(); }
void song_resume() { music_resume(); }
int song_getvolume() { return music_getvolume(); }
void song_setvolume(int level) { music_setvolume(level); }

void sfx_play(int effect, bool loop) { sound_play(effect, loop, false); }
void sfx_stop(int effect) { sound_stop(effect, false); }
void sfx_pause(int effect) { sound_pause(effect, false); }
int sfx_isplaying(int effect) { return sound_playing(effect, false); }
void sfx_free(int effect) { sound_free(effect); }

void change_song(int n) {
  if (n == current_song) {
    song_resume();
    return;
  }
  play_song_number(n);
  // Set after the play call whatever its outcome, so repeating n takes the resume branch above and
  // does not look for the file again.
  current_song = n;
}

void stop_song() {
  // Needed because the halted song cannot be resumed: change_song must see a different number to
  // start it again.
  current_song = -1;
  song_pause();
}

void play_menu_sound(int n) {
  if (n <= 0) return;
  // Stopping first lets a quick repeat restart the sound; n = 3 plays effect 2.
  sfx_stop(n - 1);
  sfx_play(n - 1, false);
}
