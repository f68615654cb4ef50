// Songs, sound effects, the master palette and the fades, as script commands
// of the common dispatcher; and the legacy sound slots some packages' scripts
// still fill.
#pragma once

// On once a script filled a legacy slot (command 195): sound arguments are
// then slot numbers. Cleared when a game starts.
extern bool legacy_sound_mode;
// Slots 0..7, each a sound effect number + 1 (0 empty).
constexpr int LEGACY_SOUND_SLOTS = 8;
extern int legacy_sound_slots[LEGACY_SOUND_SLOTS];

// Start of every game (new or loaded) and the full reset: legacy mode off, slots empty.
void legacy_sounds_reset();

// The sound effect a sound command's argument names: the argument itself with
// the legacy mode off; with it on, a slot's effect (-1 for an empty slot) for
// 0..7 and 0 for any other argument.
int translate_sfx_id(int sound);

// The bodies of tweakpalette (r, g, b, first, last) and greyscalepalette
// (first, last), reading command_args; the range is clamped to 0..255.
void tint_palette_range();
void greyscale_palette_range();

// The two halves of audio_palette_commands (script/command_families.h).
bool audio_commands(int id);
bool palette_commands(int id);
