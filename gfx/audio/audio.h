// Music and sound effects.
#pragma once

// Opens music and sound at start-up.
void audio_open();
// Closes music and sound when the program ends.
void audio_shutdown();
// The music volume on the engine's scale 0..15.
int song_getvolume();
// When a game ends: frees every loaded sound effect.
void sounds_unload_all();
// Plays sound effect n once (loop false) or looping; nothing when it cannot be loaded.
void sfx_play(int effect, bool loop);
