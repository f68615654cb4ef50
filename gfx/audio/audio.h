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
