// Music, sound-effect and legacy sound-slot commands. Numbers out of range make
// a command do nothing, silently: old packages' scripts pass such numbers and
// expect no complaint.
#include <algorithm>
#include <iterator>

#include "data/general_data.h"
#include "gfx/audio/audio.h"
#include "script/commands/audio_palette_commands.h"
#include "script/commands/command_families.h"
#include "script/script_stepper.h"

bool legacy_sound_mode = false;
int legacy_sound_slots[LEGACY_SOUND_SLOTS] = {};

void legacy_sounds_reset() {
  legacy_sound_mode = false;
  std::fill(std::begin(legacy_sound_slots), std::end(legacy_sound_slots), 0);
}

// Sound numbers from scripts are any 32-bit value: + 1 and - 1 wrap as the
// script arithmetic does instead of overflowing.
static int wrapped_add(int value, int step) {
  return static_cast<int>(static_cast<unsigned>(value) + static_cast<unsigned>(step));
}

static bool legacy_slot(int slot) { return slot >= 0 && slot < LEGACY_SOUND_SLOTS; }

int translate_sfx_id(int sound) {
  if (!legacy_sound_mode) return sound;
  return legacy_slot(sound) ? wrapped_add(legacy_sound_slots[sound], -1) : 0;
}

static bool sfx_in_range(int effect) { return effect >= 0 && effect <= gen[GEN_LAST_SFX]; }

static void play_sound() {
  const int effect = translate_sfx_id(command_args[0]);
  if (!sfx_in_range(effect)) return;
  if (command_args[2] != 0) sfx_stop(effect);
  sfx_play(effect, command_args[1] != 0);
  script_result = -1;
}

// Pause and stop take effect numbers even in the legacy mode.
static void pause_or_stop_sound(void (*action)(int)) {
  const int effect = command_args[0];
  if (!sfx_in_range(effect)) return;
  action(effect);
  script_result = -1;
}

static void sound_is_playing() {
  const int effect = translate_sfx_id(command_args[0]);
  if (sfx_in_range(effect)) script_result = sfx_isplaying(effect);
}

static void set_music_volume() {
  music_volume = std::clamp(command_args[0], 0, 255) / 16;
  song_setvolume(music_volume);
}

static void fill_legacy_slot() {
  const int slot = command_args[0];
  if (!legacy_slot(slot)) return;
  legacy_sound_mode = true;
  legacy_sound_slots[slot] = wrapped_add(command_args[1], 1);
}

static void empty_legacy_slot() {
  if (legacy_slot(command_args[0])) legacy_sound_slots[command_args[0]] = 0;
}

bool audio_commands(int id) {
  switch (id) {
    case 28: change_song(command_args[0]); break;  // playsong: the audio layer decides about missing songs
    case 29: stop_song(); break;
    case 203: script_result = current_song; break;
    case 187: script_result = music_volume * 17; break;
    case 188: set_music_volume(); break;
    case 197: play_sound(); break;
    case 198: pause_or_stop_sound(sfx_pause); break;
    case 199: pause_or_stop_sound(sfx_stop); break;
    case 236: sound_is_playing(); break;
    case 195: fill_legacy_slot(); break;
    case 196: empty_legacy_slot(); break;
    case 237: script_result = legacy_sound_mode ? 8 : 0; break;
    default: return false;
  }
  return true;
}

bool audio_palette_commands(int id) { return audio_commands(id) || palette_commands(id); }
