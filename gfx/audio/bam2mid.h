// BAM songs (the engine's own byte code for up to 16 FM-synthesizer channels)
// converted to Standard MIDI files that the music backend can play, and the
// mapping of FM instrument patches to General MIDI programs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An FM instrument patch: modulator and carrier characteristics, levels,
// attack/decay, sustain/release and waveforms, then feedback and connection.
constexpr int FM_PATCH_BYTES = 11;

// The converter's fixed patch data: entry p of the program table is the patch
// that stands for General MIDI program p; entry k of the extra table is a
// further patch that stands for program fm_extra_programs[k].
extern const uint8_t fm_program_patches[128][FM_PATCH_BYTES];
extern const uint8_t fm_extra_patches[128][FM_PATCH_BYTES];
extern const uint8_t fm_extra_programs[128];

// Limits that keep a damaged song finite: a longer BAM file is refused; the
// track is cut (and ended properly) after so many commands or bytes, so that
// loops that never run out still give a playable file of bounded size.
constexpr size_t BAM_MAX_FILE_BYTES = 1 << 20;
constexpr long BAM_MAX_COMMANDS = 1 << 20;
constexpr size_t BAM_MAX_TRACK_BYTES = 1 << 20;

// The General MIDI program (0..127) for an 11-byte patch: its index in the
// program table, else the program of its first match in the extra table, else 0.
int fm_patch_to_program(const uint8_t* patch);

// Converts the bytes of a BAM file into the bytes of a format-0 MIDI file;
// false (midi left empty) when they do not begin with "CBMF". A song cut at
// the limits is logged and still converted (true); max_commands may lower the
// command limit.
bool bam_to_midi_bytes(const std::vector<uint8_t>& bam, std::vector<uint8_t>& midi, const std::string& name,
                       long max_commands = BAM_MAX_COMMANDS);

// Converts a BAM file into a MIDI file (an empty name: the BAM name + ".mid"),
// deleting an existing MIDI file first. Callers may pass a third value; it has
// no effect. False with a log line, and no MIDI file, when the BAM file cannot
// be read, is too long or not a BAM song, or the MIDI file cannot be written.
bool bam_to_midi(const std::string& bam_file, const std::string& midi_file, int unused = 0);
