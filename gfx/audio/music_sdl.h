// The music_sdl backend: one looping song and eight sound-effect slots through
// SDL_mixer on SDL audio; BAM songs are converted to MIDI files in the run's
// temporary folder first. Callers: the audio layer (gfx/audio/audio.h) and the
// file browser's previews, which play by slot.
#pragma once

#include <atomic>
#include <string>
#include <vector>

struct Mix_Chunk;

constexpr int SOUND_SLOTS = 8;  // slot n plays on mixer channel n

// 0 closed, 1 open, -1 opening failed (not tried again).
extern int audio_state;
// Music volume on the engine's scale 0..15 (8 when audio opens).
extern int music_level;
// Mixer volume 0..128 of songs that are not MIDI.
extern int stream_music_volume;
// The current song is not MIDI.
extern bool song_is_stream;
// The mixer's music volume found when the first song started, put back at close; -1 until then.
extern int saved_music_volume;
// MIDI files converted from BAM songs in this run, removed at close.
extern std::vector<std::string> bam_temp_files;
// sound_init has run.
extern bool sound_open;
// The mixer's channel-finished callback is installed.
extern bool sound_callback_installed;
// The last slot the round robin took.
extern int last_reused_slot;

struct SoundSlot {
  int used = 0;    // 1: holds a loaded sample
  int effect = 0;  // sound effect number of the sample (-1 for browser previews)
  int paused = 0;  // 1: the channel is paused
  // 1: the channel plays. The mixer's thread clears it when the channel ends,
  // the game's thread sets and reads it: hence atomic.
  std::atomic<int> playing{0};
  Mix_Chunk* sample = nullptr;
};
extern SoundSlot sound_slots[SOUND_SLOTS];

// The engine's volume level (held to 0..15) as a mixer volume: 0, else 8 * level + 8.
int music_mixer_volume(int level);
// A mixer volume as a level: 0 for 0, else (volume - 8) / 8.
int music_level_of_volume(int volume);

// Opens SDL audio and the mixer (22050 Hz, 16-bit stereo, 1024-sample buffer),
// MIDI through Timidity with the freepats patches; only while closed. A
// failure is logged and leaves audio_state -1.
void music_init();
// Frees the samples and the song, closes the mixer, removes the BAM
// conversions; only while open.
void music_close();
// Loads and plays a song file looping; a BAM song is converted (once per run)
// and format becomes FORMAT_MIDI. A song that cannot load is logged and the
// music is silent.
void music_play(const std::string& file, int& format);
// Halts the song (it stays loaded).
void music_pause();
void music_stop();
// Resumes paused music.
void music_resume();
// Sets the volume of stream songs while one plays, else of MIDI songs.
void music_setvolume(int level);
int music_getvolume();
// Stops SDL's audio part, and SDL when no part of it runs any more.
void music_shutdown_audio();

// Sound effects. With by_slot the first argument is a slot number (0..7, any
// other is no slot); otherwise an effect number whose slot is looked up.
void sound_init();
void sound_reset();  // unloads every slot
void sound_close();
void sound_play(int n, bool loop, bool by_slot);
void sound_pause(int n, bool by_slot);
void sound_stop(int n, bool by_slot);
int sound_playing(int n, bool by_slot);
void sound_free(int effect);
// The first used slot holding the effect, -1 none.
int find_sound_slot(int effect);
// The effect's slot, loading its file when no slot holds it; -1 when it cannot.
int load_sound_effect(int effect);
// Loads a sample file for an effect into a free slot; -1 (and a log line when
// no slot is free) when it cannot.
int LoadSound(const std::string& file, int effect);
// Frees a slot's sample and clears the slot.
void UnloadSound(int slot);
// The first unused slot; else, by round robin from last_reused_slot, one that
// neither plays nor is paused (its sample freed); -1 none.
int find_free_sound_slot();
// The mixer's channel-finished callback (on the mixer's thread).
void sound_channel_finished(int channel);
