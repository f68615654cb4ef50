// Music and sound effects: every song, sound and volume entry point.
#pragma once

// The song playing (or resumed by change_song), -1 none.
extern int current_song;
// The music volume read from the device at start-up, 0..15; kept for the run.
extern int music_volume;

// Opens music and sound at start-up.
void audio_open();
// Closes music and sound when the program ends.
void audio_shutdown();
// Start-up, leaving a package, exit: frees every loaded sound effect and
// forgets the song (current_song -1); the volume stays.
void audio_reset();

// Plays song n (resumes it when it is the current song); current_song becomes n.
void change_song(int n);
// Stops the music; current_song becomes -1.
void stop_song();
// The music volume on the engine's scale 0..15.
int song_getvolume();

// When a game ends: frees every loaded sound effect.
void sounds_unload_all();
// Plays sound effect n once (loop false) or looping; nothing when it cannot be loaded.
void sfx_play(int effect, bool loop);
