// Opening and closing the mixer, and the one song with its volume.
#include "gfx/audio/music_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "data/debug_log.h"
#include "data/temp_folder.h"
#include "data/util.h"
#include "gfx/audio/audio.h"
#include "gfx/audio/bam2mid.h"
#include "gfx/backends/backend.h"
#include "platform/platform.h"

int audio_state = 0;
int music_level = 8;
int stream_music_volume = 128;
bool song_is_stream = false;
int saved_music_volume = -1;
std::vector<std::string> bam_temp_files;

static Mix_Music* current_music = nullptr;

// MIDI plays through the mixer's Timidity with the patches of the Debian
// "freepats" package: Timidity reads the configuration named by TIMIDITY_CFG
// before its built-in places.
static const char* const FREEPATS_CONFIG = "/etc/timidity/freepats.cfg";

int music_mixer_volume(int level) {
  level = clampint(level, 0, 15);
  return level == 0 ? 0 : 8 * level + 8;
}

int music_level_of_volume(int volume) { return volume <= 0 ? 0 : (volume - 8) / 8; }

static std::string version_text(const SDL_version* v) {
  return std::to_string(v->major) + "." + std::to_string(v->minor) + "." + std::to_string(v->patch);
}

// The mixer would hand MIDI to FluidSynth when the system has a default
// soundfont; SDL_FORCE_SOUNDFONTS makes it take soundfonts only from
// SDL_SOUNDFONTS, so that without one Timidity plays. Settings the user made
// in the environment stay.
static void point_midi_at_freepats() {
  if (plat_getenv("TIMIDITY_CFG").empty() && plat_is_file(FREEPATS_CONFIG)) setenv("TIMIDITY_CFG", FREEPATS_CONFIG, 1);
  setenv("SDL_FORCE_SOUNDFONTS", "1", 0);
}

void music_shutdown_audio() {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void music_init() {
  if (audio_state != 0) return;
  point_midi_at_freepats();
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
    music_backend_info += ", SDL " + version_text(SDL_Linked_Version());
    // No parachute: a crash is reported by the system as it happens.
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_NOPARACHUTE) != 0) {
      debug(std::string("Can't start SDL (audio): ") + SDL_GetError());
      audio_state = -1;
      return;
    }
  } else if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      debug(std::string("Can't start SDL audio subsys: ") + SDL_GetError());
      audio_state = -1;
      music_shutdown_audio();
      return;
    }
  }
  music_backend_info += ", SDL_Mixer " + version_text(Mix_Linked_Version());
  if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) != 0) {
    debug(std::string("Can't open audio : ") + Mix_GetError());
    audio_state = -1;
    music_shutdown_audio();
    return;
  }
  music_level = 8;
  audio_state = 1;
}

void music_close() {
  if (audio_state != 1) return;
  // Samples belong to the open mixer: they go before it closes.
  for (int slot = 0; slot < SOUND_SLOTS; ++slot) UnloadSound(slot);
  Mix_VolumeMusic(saved_music_volume > 0 ? saved_music_volume : 64);
  if (current_music) {
    Mix_FreeMusic(current_music);
    current_music = nullptr;
    song_is_stream = false;
  }
  Mix_ChannelFinished(nullptr);
  Mix_CloseAudio();
  music_shutdown_audio();
  audio_state = 0;
  sound_callback_installed = false;
  for (const std::string& f : bam_temp_files)
    if (plat_is_file(f)) plat_remove_file(f);
  bam_temp_files.clear();
}

// The MIDI file of a BAM song: in the run's private temporary folder, named
// after the song file and its length, converted when it is not there yet.
static std::string converted_bam(const std::string& file) {
  if (temp_folder.empty()) {
    debug("music_play: no temporary folder for the MIDI file of " + file);
    return "";
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(plat_file_size(file)) & 4095);
  std::string midi = plat_path_join(temp_folder, pathlastpart(file) + "-" + hex + ".bmd");
  if (!plat_is_file(midi)) {
    bam_to_midi(file, midi);
    if (std::find(bam_temp_files.begin(), bam_temp_files.end(), midi) == bam_temp_files.end())
      bam_temp_files.push_back(midi);
  }
  return midi;
}

void music_play(const std::string& name, int& format) {
  if (audio_state != 1) return;
  std::string file = name;
  while (!file.empty() && file.back() == ' ') file.pop_back();
  if (format == FORMAT_BAM) {
    file = converted_bam(file);
    format = FORMAT_MIDI;
    if (file.empty()) return;
  }
  if (current_music) {
    Mix_FreeMusic(current_music);
    current_music = nullptr;
  }
  current_music = Mix_LoadMUS(file.c_str());
  if (!current_music) {
    debug("Could not load song " + file + " : " + Mix_GetError());
    return;
  }
  Mix_PlayMusic(current_music, -1);
  if (saved_music_volume == -1) saved_music_volume = Mix_VolumeMusic(-1);
  int volume = music_level == 0 ? 0 : format == FORMAT_MIDI ? music_mixer_volume(music_level) : stream_music_volume;
  Mix_VolumeMusic(volume);
  song_is_stream = format != FORMAT_MIDI;
}

void music_stop() {
  if (audio_state != 1 || !current_music) return;
  Mix_HaltMusic();
  song_is_stream = false;
}

void music_pause() { music_stop(); }

void music_resume() {
  if (audio_state != 1 || !current_music) return;
  Mix_ResumeMusic();
}

void music_setvolume(int level) {
  int volume = music_mixer_volume(level);
  if (song_is_stream)
    stream_music_volume = volume;
  else
    music_level = clampint(level, 0, 15);
  if (audio_state == 1) Mix_VolumeMusic(volume);
}

int music_getvolume() { return song_is_stream ? music_level_of_volume(stream_music_volume) : music_level; }
