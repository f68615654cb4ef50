// The eight sound-effect slots, one per mixer channel.
#include <SDL.h>
#include <SDL_mixer.h>

#include "data/debug_log.h"
#include "gfx/audio/audio.h"
#include "gfx/audio/music_sdl.h"
#include "platform/platform.h"

// Plays short samples with slot n tied to mixer channel n, so one index serves both the slot table
// and the mixer calls. Calls by effect number look up the slot holding that effect, and sound_play
// loads the file when none does; calls by slot use the index as it is. Samples load only while
// audio_state is 1, so sound_init, which opens the mixer, has to come before them.
bool sound_open = false;
bool sound_callback_installed = false;
int last_reused_slot = 0;
SoundSlot sound_slots[SOUND_SLOTS];

// The range check keeps a channel number without a slot from writing outside sound_slots.
void sound_channel_finished(int channel) {
  if (channel >= 0 && channel < SOUND_SLOTS) sound_slots[channel].playing = 0;
}

void sound_init() {
  if (sound_open) return;
  music_init();
  // music_close removes the callback and clears this flag, so the flag tells whether the mixer now
  // open has the callback.
  if (audio_state == 1 && !sound_callback_installed) {
    Mix_ChannelFinished(sound_channel_finished);
    sound_callback_installed = true;
  }
  // Set even when the mixer did not open; LoadSound then refuses by audio_state.
  sound_open = true;
}

void UnloadSound(int slot) {
  if (slot < 0 || slot >= SOUND_SLOTS || !sound_slots[slot].used) return;
  SoundSlot& s = sound_slots[slot];
  // Freeing a chunk also stops a channel still playing it, so the flags are cleared here and not
  // left to the callback.
  Mix_FreeChunk(s.sample);
  s.sample = nullptr;
  s.used = s.effect = s.paused = 0;
  s.playing = 0;
}

void sound_reset() {
  if (!sound_open) return;
  for (int slot = 0; slot < SOUND_SLOTS; ++slot) UnloadSound(slot);
}

void sound_close() {
  sound_reset();
  sound_open = false;
}

int find_free_sound_slot() {
  for (int slot = 0; slot < SOUND_SLOTS; ++slot)
    if (!sound_slots[slot].used) return slot;
  // Eight tries visit each slot once, ending on the one the search started from: from 6 it tries
  // 7, then (7 + 1) % 8 = 0. A paused slot is passed over because its sound is still to be
  // resumed.
  for (int tries = 0; tries < SOUND_SLOTS; ++tries) {
    last_reused_slot = (last_reused_slot + 1) % SOUND_SLOTS;
    SoundSlot& s = sound_slots[last_reused_slot];
    if (!s.playing && !s.paused) {
      Mix_FreeChunk(s.sample);
      s.sample = nullptr;
      s.used = 0;
      return last_reused_slot;
    }
  }
  return -1;
}

int LoadSound(const std::string& file, int effect) {
  if (file.empty() || !plat_is_file(file) || audio_state != 1) return -1;
  // The slot first: a sample loaded with nowhere to go would be lost.
  int slot = find_free_sound_slot();
  if (slot == -1) {
    debug("LoadSound(\"" + file + "\", " + std::to_string(effect) + ") no more sound slots available");
    return -1;
  }
  // The 1 has the mixer close the file handle, also when loading fails. On failure the chosen slot
  // is still marked unused, so the next search can take it.
  Mix_Chunk* sample = Mix_LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
  if (!sample) return -1;
  SoundSlot& s = sound_slots[slot];
  s.used = 1;
  s.effect = effect;
  s.sample = sample;
  s.paused = 0;
  s.playing = 0;
  return slot;
}

int find_sound_slot(int effect) {
  for (int slot = 0; slot < SOUND_SLOTS; ++slot)
    if (sound_slots[slot].used && sound_slots[slot].effect == effect) return slot;
  return -1;
}

int load_sound_effect(int effect) {
  int slot = find_sound_slot(effect);
  return slot != -1 ? slot : LoadSound(find_sfx_file(effect), effect);
}

// The slot a call names: a slot number in range, or the slot of an effect.
static int slot_of(int n, bool by_slot) {
  if (by_slot) return n >= 0 && n < SOUND_SLOTS ? n : -1;
  return find_sound_slot(n);
}

void sound_play(int n, bool loop, bool by_slot) {
  int slot = slot_of(n, by_slot);
  if (slot == -1 && !by_slot) slot = load_sound_effect(n);
  if (slot == -1 || !sound_slots[slot].sample) return;
  SoundSlot& s = sound_slots[slot];
  // Pausing leaves playing at 1, so a paused sound is resumed here and the next check returns: it
  // goes on from where it stopped, and loop has no effect on it.
  if (s.paused) {
    Mix_Resume(slot);
    s.paused = 0;
  }
  if (s.playing) return;
  // Under the mixer's lock, so that the end of the channel's earlier sound,
  // reported while the new one starts, cannot clear the new one's flag.
  SDL_LockAudio();
  if (Mix_PlayChannel(slot, s.sample, loop ? -1 : 0) != -1) s.playing = 1;
  SDL_UnlockAudio();
}

void sound_pause(int n, bool by_slot) {
  int slot = slot_of(n, by_slot);
  if (slot == -1 || !sound_slots[slot].playing || sound_slots[slot].paused) return;
  sound_slots[slot].paused = 1;
  Mix_Pause(slot);
}

// The sample stays loaded, so playing the effect again needs no file access.
void sound_stop(int n, bool by_slot) {
  int slot = slot_of(n, by_slot);
  if (slot == -1 || !sound_slots[slot].playing) return;
  Mix_HaltChannel(slot);
  sound_slots[slot].playing = 0;
  // A paused flag left behind would keep the round robin from reusing this slot.
  sound_slots[slot].paused = 0;
}

int sound_playing(int n, bool by_slot) {
  int slot = slot_of(n, by_slot);
  return slot != -1 && sound_slots[slot].used ? sound_slots[slot].playing.load() : 0;
}

// Goes through all the slots because LoadSound does not look for duplicates: previews, for
// example, share effect -1.
void sound_free(int effect) {
  for (int slot = 0; slot < SOUND_SLOTS; ++slot)
    if (sound_slots[slot].used && sound_slots[slot].effect == effect) UnloadSound(slot);
}
