// Music and sound effects: every song, sound and volume entry point of the
// game. Each forwards to the music_sdl backend (gfx/audio/music_sdl.h); when
// audio could not open, every call does nothing.
#pragma once

#include <string>

// The song playing (or resumed by change_song), -1 none.
extern int current_song;
// The music volume read from the device at start-up, 0..15; kept for the run.
extern int music_volume;

// Music format flags, one bit each; a set of formats is their sum.
enum MusicFormat {
  FORMAT_BAM = 1,
  FORMAT_MIDI = 2,
  FORMAT_MOD = 4,
  FORMAT_OGG = 8,
  FORMAT_MP3 = 16,
  FORMAT_XM = 32,
  FORMAT_IT = 64,
  FORMAT_S3M = 128,
  FORMAT_WAV = 256,
};

// Start-up, after the graphics: opens music, then sound.
void audio_open();
// At the program's end (and the fatal-error exit): closes music, then sound.
void audio_shutdown();
// Start-up, leaving a package, exit: frees every loaded sound effect and
// forgets the song (current_song -1); the volume stays.
void audio_reset();
// When a game ends: frees every loaded sound effect.
void sounds_unload_all();

// Plays a song file, looping, in the format its name gives.
void song_play(const std::string& file);
// Stops the song (halted: song_resume does not restart it).
void song_pause();
// Resumes paused music.
void song_resume();
// The music volume on the engine's scale 0..15.
int song_getvolume();
// Sets the music volume, 0..15 (other values are held to that range).
void song_setvolume(int level);

// Plays sound effect n once (loop false) or looping; nothing when it cannot be loaded.
void sfx_play(int effect, bool loop);
// Stops or pauses sound effect n when it plays.
void sfx_stop(int effect);
void sfx_pause(int effect);
// 1 while sound effect n plays, else 0.
int sfx_isplaying(int effect);
// Frees the samples of sound effect n.
void sfx_free(int effect);

// Plays song n (resumes it when it is the current song); current_song becomes
// n, also when the song has no file.
void change_song(int n);
// Stops the music; current_song becomes -1.
void stop_song();
// A menu or text-box sound given as effect + 1 (0 none): stopped, then played once.
void play_menu_sound(int n);

// The format flag of a file name from its extension (a plain number is an old
// BAM song); 0 for an empty name, a folder, or an unknown extension (logged).
int song_format(const std::string& file);
// The file of song n in the working folder ("song" + n + the first of .mp3,
// .ogg, .mod, .xm, .s3m, .it, .mid, .bam, else the old lump game_prefix + "." + n); empty when none.
std::string find_song_file(int n);
// Plays song n of the game; nothing when it has no file.
void play_song_number(int n);
// The file of sound effect n ("sfx" + n + the first of .ogg, .mp3, .wav); empty when none.
std::string find_sfx_file(int n);
// True when the file exists, begins with "RIFF" and has "WAVE" at byte 8.
bool file_is_wav(const std::string& file);

// The outside converters, each looked for once per run: in the program
// folder's "support" folder, beside the program, then on PATH; empty when absent.
std::string find_madplay();
std::string find_oggenc();  // "oggenc", else "oggenc2"
// The lookup itself, for a given program folder.
std::string find_outside_tool(const std::string& program_folder, const std::string& name);
// Tests: forgets the tools found (and the missing ones logged), so that the next use searches again.
void audio_tools_forget();
// True when an Ogg encoder was found.
bool can_encode_ogg();
// True when MP3 files can become Ogg files (the decoder and an encoder were found).
bool can_convert_mp3();
// The conversions, by the outside tools; problems are logged, nothing is thrown
// (a missing tool is logged once per run).
void mp3_to_wav(const std::string& mp3_file, const std::string& wav_file);
void wav_to_ogg(const std::string& wav_file, const std::string& ogg_file, int quality);
void mp3_to_ogg(const std::string& mp3_file, const std::string& ogg_file, int quality);
