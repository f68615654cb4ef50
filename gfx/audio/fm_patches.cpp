// The FM patches that stand for General MIDI programs, and the lookup.
//
// How the voices were chosen: each byte of a patch is a register of the FM
// chip (characteristic: tremolo, vibrato, sustained envelope, key scaling,
// frequency multiple; key-scale level and attenuation; attack and decay;
// sustain level and release; waveform; feedback and connection). A General
// MIDI family shares one voice shape, and a song's patch is heard as the
// family whose shape it has:
//   pianos, chromatic percussion, guitars, basses, ethnic plucked and
//     percussive programs: a decaying envelope (mostly no sustain bit), a fast
//     attack; bells and mallets take high or uneven modulator multiples,
//     basses a carrier multiple of one half, drums short decays;
//   organs: both envelopes held at full level, instant attack and decay 0;
//     drawbar and church organs add the two operators (connection 1);
//   bowed strings, ensembles and pads: held, a slow attack and release,
//     vibrato; brass: held, a mid attack with the modulator slower than the
//     carrier (the swell of a horn) and strong feedback; reeds: held, a mid
//     attack, saxophones a half-sine or rectified modulator wave, double
//     reeds and the clarinet odd modulator multiples; pipes: a faint
//     modulator (high attenuation, so almost a sine) and little feedback;
//   synth leads: held, instant, bright (low modulator attenuation, feedback
//     up to 7 for the sawtooth); synth effects and sound effects: uneven
//     multiples, tremolo and vibrato, and feedback 7 for noise.
// Within a family the members differ in brightness (modulator attenuation),
// frequency multiples and envelope times. Every one of the 256 patches is
// different, so every entry can be reached. The extra table holds a variant
// of a program's voice, one usual edit away from it: a brighter or darker
// modulator, the modulator an octave up, or a softer carrier attack.
// Programs 0 and 1, extra entries 0 and 10 and the first sixteen extra
// programs are fixed by the song format and kept as they are.
#include "gfx/audio/bam2mid.h"

#include <cstring>

const uint8_t fm_program_patches[128][FM_PATCH_BYTES] = {
    {33, 49, 79, 128, 242, 114, 82, 115, 0, 0, 6},  // 0 Acoustic Grand Piano
    {1, 1, 75, 131, 242, 146, 80, 118, 0, 0, 6},  // 1 Bright Acoustic Piano
    {1, 1, 84, 128, 243, 242, 68, 100, 0, 0, 8},  // 2 Electric Grand Piano
    {65, 65, 18, 1, 242, 242, 83, 83, 0, 0, 6},  // 3 Honky-tonk Piano
    {1, 1, 35, 0, 244, 241, 164, 67, 0, 0, 2},  // 4 Electric Piano 1
    {14, 1, 30, 0, 245, 242, 165, 84, 0, 0, 0},  // 5 Electric Piano 2
    {4, 1, 12, 2, 243, 243, 101, 133, 0, 0, 10},  // 6 Harpsichord
    {3, 1, 10, 0, 246, 244, 102, 134, 1, 0, 12},  // 7 Clavinet
    {4, 2, 30, 0, 244, 243, 132, 116, 0, 0, 0},  // 8 Celesta
    {7, 4, 28, 0, 243, 243, 99, 99, 0, 0, 0},  // 9 Glockenspiel
    {10, 4, 32, 2, 244, 244, 132, 132, 0, 0, 2},  // 10 Music Box
    {132, 129, 38, 0, 242, 242, 83, 67, 0, 0, 0},  // 11 Vibraphone
    {4, 1, 26, 0, 247, 245, 151, 150, 0, 0, 0},  // 12 Marimba
    {6, 3, 24, 0, 248, 246, 168, 167, 0, 0, 2},  // 13 Xylophone
    {7, 2, 22, 0, 242, 241, 66, 50, 0, 0, 4},  // 14 Tubular Bells
    {3, 1, 14, 0, 244, 243, 116, 116, 0, 0, 8},  // 15 Dulcimer
    {34, 33, 8, 0, 240, 240, 7, 7, 0, 0, 5},  // 16 Drawbar Organ
    {36, 33, 6, 0, 245, 240, 87, 7, 0, 0, 7},  // 17 Percussive Organ
    {99, 97, 12, 0, 240, 240, 8, 8, 0, 0, 10},  // 18 Rock Organ
    {33, 34, 14, 0, 176, 160, 4, 4, 0, 0, 7},  // 19 Church Organ
    {33, 33, 20, 0, 160, 176, 6, 6, 0, 0, 12},  // 20 Reed Organ
    {34, 161, 18, 0, 144, 160, 7, 7, 0, 0, 10},  // 21 Accordion
    {97, 33, 22, 0, 130, 145, 39, 23, 1, 0, 12},  // 22 Harmonica
    {34, 225, 14, 0, 160, 160, 7, 7, 0, 0, 12},  // 23 Tango Accordion
    {1, 17, 28, 0, 244, 242, 133, 101, 0, 0, 6},  // 24 Nylon Guitar
    {3, 1, 24, 0, 244, 242, 117, 101, 0, 0, 8},  // 25 Steel Guitar
    {1, 1, 30, 0, 243, 241, 101, 69, 0, 0, 4},  // 26 Jazz Guitar
    {2, 1, 22, 0, 243, 241, 85, 69, 0, 0, 8},  // 27 Clean Electric Guitar
    {1, 1, 20, 0, 248, 247, 168, 168, 0, 0, 8},  // 28 Muted Guitar
    {33, 33, 10, 0, 241, 241, 38, 38, 0, 1, 14},  // 29 Overdriven Guitar
    {33, 33, 4, 0, 240, 240, 22, 22, 1, 1, 14},  // 30 Distortion Guitar
    {4, 2, 36, 0, 243, 242, 100, 84, 0, 0, 2},  // 31 Guitar Harmonics
    {0, 0, 24, 0, 244, 243, 118, 102, 0, 0, 6},  // 32 Acoustic Bass
    {1, 0, 22, 0, 244, 242, 102, 86, 0, 0, 8},  // 33 Finger Bass
    {1, 0, 16, 0, 246, 243, 118, 102, 0, 0, 10},  // 34 Pick Bass
    {32, 96, 28, 0, 194, 210, 54, 54, 0, 0, 4},  // 35 Fretless Bass
    {2, 0, 12, 0, 247, 243, 134, 102, 0, 0, 10},  // 36 Slap Bass 1
    {3, 0, 10, 0, 248, 244, 134, 102, 0, 0, 12},  // 37 Slap Bass 2
    {32, 32, 10, 0, 243, 242, 70, 55, 0, 0, 12},  // 38 Synth Bass 1
    {33, 32, 14, 0, 245, 241, 102, 39, 0, 0, 14},  // 39 Synth Bass 2
    {97, 97, 22, 0, 113, 113, 21, 21, 0, 0, 12},  // 40 Violin
    {97, 97, 24, 0, 97, 97, 21, 37, 0, 0, 10},  // 41 Viola
    {97, 97, 20, 0, 97, 97, 37, 37, 0, 0, 10},  // 42 Cello
    {96, 96, 20, 0, 97, 97, 37, 37, 0, 0, 10},  // 43 Contrabass
    {161, 225, 22, 0, 129, 129, 21, 21, 0, 0, 12},  // 44 Tremolo Strings
    {1, 1, 24, 0, 246, 245, 150, 150, 0, 0, 8},  // 45 Pizzicato Strings
    {2, 1, 32, 0, 243, 242, 100, 84, 0, 0, 4},  // 46 Orchestral Harp
    {0, 0, 14, 0, 244, 243, 100, 100, 0, 0, 12},  // 47 Timpani
    {97, 97, 24, 0, 81, 81, 20, 20, 0, 0, 12},  // 48 String Ensemble 1
    {97, 97, 26, 0, 65, 49, 19, 19, 0, 0, 10},  // 49 String Ensemble 2
    {33, 97, 18, 0, 96, 96, 5, 5, 0, 0, 14},  // 50 Synth Strings 1
    {34, 97, 20, 0, 80, 80, 5, 5, 0, 0, 13},  // 51 Synth Strings 2
    {98, 97, 34, 0, 81, 81, 21, 21, 0, 0, 4},  // 52 Choir Aahs
    {97, 97, 40, 0, 97, 97, 21, 21, 0, 0, 2},  // 53 Voice Oohs
    {97, 97, 30, 0, 113, 129, 21, 21, 1, 0, 6},  // 54 Synth Voice
    {1, 2, 8, 0, 244, 243, 101, 85, 0, 0, 14},  // 55 Orchestra Hit
    {33, 97, 20, 0, 130, 161, 38, 22, 0, 0, 12},  // 56 Trumpet
    {33, 33, 22, 0, 114, 145, 38, 22, 0, 0, 10},  // 57 Trombone
    {32, 32, 22, 0, 114, 129, 38, 22, 0, 0, 10},  // 58 Tuba
    {34, 33, 26, 0, 146, 177, 38, 22, 1, 0, 8},  // 59 Muted Trumpet
    {33, 33, 30, 0, 97, 113, 21, 21, 0, 0, 6},  // 60 French Horn
    {97, 97, 18, 0, 129, 145, 22, 22, 0, 0, 14},  // 61 Brass Section
    {33, 33, 14, 0, 163, 193, 54, 22, 0, 0, 14},  // 62 Synth Brass 1
    {34, 33, 16, 0, 147, 177, 54, 22, 0, 0, 12},  // 63 Synth Brass 2
    {97, 97, 24, 0, 145, 145, 22, 22, 1, 0, 8},  // 64 Soprano Sax
    {97, 97, 22, 0, 145, 145, 22, 22, 1, 0, 10},  // 65 Alto Sax
    {97, 97, 20, 0, 129, 129, 22, 22, 2, 0, 10},  // 66 Tenor Sax
    {96, 96, 20, 0, 129, 129, 22, 22, 1, 0, 10},  // 67 Baritone Sax
    {99, 97, 26, 0, 145, 145, 22, 22, 0, 0, 6},  // 68 Oboe
    {99, 97, 30, 0, 129, 129, 22, 22, 0, 0, 4},  // 69 English Horn
    {35, 32, 24, 0, 129, 129, 22, 22, 0, 0, 8},  // 70 Bassoon
    {34, 97, 26, 0, 145, 145, 22, 22, 0, 0, 4},  // 71 Clarinet
    {98, 98, 44, 0, 161, 161, 22, 22, 0, 0, 2},  // 72 Piccolo
    {97, 97, 42, 0, 145, 145, 22, 22, 0, 0, 2},  // 73 Flute
    {33, 33, 46, 0, 161, 161, 22, 22, 0, 0, 0},  // 74 Recorder
    {97, 97, 40, 0, 129, 129, 22, 22, 0, 0, 6},  // 75 Pan Flute
    {33, 33, 38, 0, 97, 97, 22, 22, 0, 0, 8},  // 76 Blown Bottle
    {97, 97, 34, 0, 114, 113, 38, 22, 0, 0, 10},  // 77 Shakuhachi
    {98, 98, 50, 0, 177, 177, 22, 22, 0, 0, 0},  // 78 Whistle
    {33, 33, 48, 0, 177, 177, 23, 23, 0, 0, 0},  // 79 Ocarina
    {34, 33, 14, 0, 240, 240, 7, 7, 0, 0, 6},  // 80 Square Lead
    {33, 33, 10, 0, 240, 240, 7, 7, 0, 0, 14},  // 81 Sawtooth Lead
    {98, 97, 36, 0, 192, 192, 6, 6, 0, 0, 5},  // 82 Calliope Lead
    {36, 33, 20, 0, 246, 208, 134, 6, 0, 0, 6},  // 83 Chiff Lead
    {33, 33, 8, 0, 242, 242, 54, 54, 1, 1, 14},  // 84 Charang Lead
    {97, 97, 30, 0, 193, 193, 22, 22, 2, 0, 8},  // 85 Voice Lead
    {35, 34, 16, 0, 240, 240, 6, 6, 0, 0, 9},  // 86 Fifths Lead
    {33, 32, 12, 0, 241, 241, 22, 22, 0, 0, 12},  // 87 Bass and Lead
    {35, 97, 30, 0, 114, 97, 51, 19, 0, 0, 4},  // 88 New Age Pad
    {97, 97, 32, 0, 65, 65, 19, 19, 0, 0, 6},  // 89 Warm Pad
    {33, 33, 18, 0, 146, 161, 36, 20, 0, 0, 12},  // 90 Polysynth Pad
    {98, 225, 36, 0, 65, 49, 19, 19, 0, 0, 4},  // 91 Choir Pad
    {97, 97, 26, 0, 49, 49, 19, 19, 0, 0, 10},  // 92 Bowed Pad
    {37, 33, 28, 0, 81, 81, 19, 19, 0, 0, 6},  // 93 Metallic Pad
    {98, 225, 40, 0, 49, 33, 18, 18, 0, 0, 3},  // 94 Halo Pad
    {33, 33, 16, 0, 33, 81, 35, 19, 0, 0, 12},  // 95 Sweep Pad
    {9, 1, 26, 0, 245, 244, 131, 115, 0, 0, 6},  // 96 Rain
    {225, 97, 28, 0, 49, 49, 34, 34, 0, 0, 10},  // 97 Soundtrack
    {12, 2, 30, 0, 243, 242, 99, 83, 0, 0, 2},  // 98 Crystal
    {3, 33, 24, 0, 195, 210, 67, 51, 0, 0, 8},  // 99 Atmosphere
    {38, 34, 22, 0, 193, 193, 20, 20, 0, 0, 5},  // 100 Brightness
    {229, 33, 20, 0, 50, 65, 51, 35, 0, 0, 12},  // 101 Goblins
    {7, 130, 24, 0, 164, 211, 98, 66, 0, 0, 6},  // 102 Echoes
    {107, 33, 22, 0, 130, 145, 51, 19, 0, 0, 10},  // 103 Sci-fi
    {3, 1, 14, 0, 243, 242, 85, 69, 0, 1, 12},  // 104 Sitar
    {4, 1, 16, 0, 245, 244, 134, 134, 0, 0, 10},  // 105 Banjo
    {3, 1, 18, 0, 245, 244, 134, 134, 1, 0, 10},  // 106 Shamisen
    {2, 1, 24, 0, 244, 243, 117, 101, 0, 0, 6},  // 107 Koto
    {6, 1, 30, 0, 245, 244, 133, 133, 0, 0, 0},  // 108 Kalimba
    {33, 33, 12, 0, 192, 192, 7, 7, 1, 0, 14},  // 109 Bagpipe
    {97, 97, 18, 0, 145, 145, 22, 22, 0, 0, 14},  // 110 Fiddle
    {34, 33, 18, 0, 161, 161, 22, 22, 1, 0, 10},  // 111 Shanai
    {9, 4, 26, 0, 245, 244, 149, 132, 0, 0, 0},  // 112 Tinkle Bell
    {7, 3, 22, 0, 246, 245, 166, 150, 0, 0, 4},  // 113 Agogo
    {4, 1, 26, 0, 244, 243, 117, 101, 0, 0, 2},  // 114 Steel Drums
    {5, 2, 18, 0, 250, 249, 250, 249, 0, 0, 6},  // 115 Woodblock
    {0, 0, 10, 0, 246, 245, 166, 165, 0, 0, 14},  // 116 Taiko Drum
    {1, 0, 16, 0, 246, 245, 166, 150, 0, 0, 12},  // 117 Melodic Tom
    {2, 0, 12, 0, 247, 245, 183, 166, 0, 0, 10},  // 118 Synth Drum
    {47, 33, 8, 0, 48, 32, 15, 15, 0, 0, 14},  // 119 Reverse Cymbal
    {15, 3, 12, 0, 249, 248, 233, 216, 0, 0, 14},  // 120 Guitar Fret Noise
    {47, 33, 6, 6, 130, 130, 70, 70, 0, 0, 14},  // 121 Breath Noise
    {175, 161, 4, 0, 34, 34, 98, 98, 0, 0, 14},  // 122 Seashore
    {104, 104, 30, 0, 211, 211, 85, 85, 0, 0, 0},  // 123 Bird Tweet
    {170, 164, 20, 0, 240, 240, 8, 8, 0, 0, 4},  // 124 Telephone Ring
    {160, 160, 6, 0, 144, 144, 5, 5, 0, 0, 14},  // 125 Helicopter
    {175, 98, 2, 0, 98, 98, 84, 84, 0, 0, 14},  // 126 Applause
    {15, 0, 0, 0, 246, 245, 198, 181, 0, 0, 14},  // 127 Gunshot
};

const uint8_t fm_extra_patches[128][FM_PATCH_BYTES] = {
    {2, 1, 80, 14, 241, 210, 80, 118, 0, 0, 6},  // 0: Bright Acoustic Piano
    {33, 49, 87, 128, 242, 114, 82, 115, 0, 0, 6},  // 1: Acoustic Grand Piano, darker
    {2, 1, 75, 131, 242, 146, 80, 118, 0, 0, 6},  // 2: Bright Acoustic Piano, modulator an octave up
    {1, 1, 35, 0, 244, 209, 164, 66, 0, 0, 2},  // 3: Electric Piano 1, softer attack
    {14, 1, 24, 0, 245, 242, 165, 84, 0, 0, 0},  // 4: Electric Piano 2, brighter
    {1, 1, 92, 128, 243, 242, 68, 100, 0, 0, 8},  // 5: Electric Grand Piano, darker
    {2, 1, 35, 0, 244, 241, 164, 67, 0, 0, 2},  // 6: Electric Piano 1, modulator an octave up
    {65, 65, 18, 1, 242, 210, 83, 82, 0, 0, 6},  // 7: Honky-tonk Piano, softer attack
    {34, 33, 2, 0, 240, 240, 7, 7, 0, 0, 5},  // 8: Drawbar Organ, brighter
    {36, 33, 14, 0, 245, 240, 87, 7, 0, 0, 7},  // 9: Percussive Organ, darker
    {44, 161, 212, 11, 249, 192, 255, 255, 0, 0, 0},  // 10: Rock Organ
    {33, 33, 20, 0, 160, 144, 6, 5, 0, 0, 12},  // 11: Reed Organ, softer attack
    {33, 34, 8, 0, 176, 160, 4, 4, 0, 0, 7},  // 12: Church Organ, brighter
    {33, 33, 28, 0, 160, 176, 6, 6, 0, 0, 12},  // 13: Reed Organ, darker
    {34, 34, 14, 0, 176, 160, 4, 4, 0, 0, 7},  // 14: Church Organ, modulator an octave up
    {34, 161, 18, 0, 144, 128, 7, 6, 0, 0, 10},  // 15: Accordion, softer attack
    {4, 2, 24, 0, 244, 243, 132, 116, 0, 0, 0},  // 16: Celesta, brighter
    {7, 4, 36, 0, 243, 243, 99, 99, 0, 0, 0},  // 17: Glockenspiel, darker
    {15, 4, 32, 2, 244, 244, 132, 132, 0, 0, 2},  // 18: Music Box, modulator an octave up
    {132, 129, 38, 0, 242, 210, 83, 66, 0, 0, 0},  // 19: Vibraphone, softer attack
    {4, 1, 20, 0, 247, 245, 151, 150, 0, 0, 0},  // 20: Marimba, brighter
    {6, 3, 32, 0, 248, 246, 168, 167, 0, 0, 2},  // 21: Xylophone, darker
    {14, 2, 22, 0, 242, 241, 66, 50, 0, 0, 4},  // 22: Tubular Bells, modulator an octave up
    {3, 1, 14, 0, 244, 211, 116, 115, 0, 0, 8},  // 23: Dulcimer, softer attack
    {1, 17, 22, 0, 244, 242, 133, 101, 0, 0, 6},  // 24: Nylon Guitar, brighter
    {3, 1, 32, 0, 244, 242, 117, 101, 0, 0, 8},  // 25: Steel Guitar, darker
    {2, 1, 30, 0, 243, 241, 101, 69, 0, 0, 4},  // 26: Jazz Guitar, modulator an octave up
    {2, 1, 22, 0, 243, 209, 85, 68, 0, 0, 8},  // 27: Clean Electric Guitar, softer attack
    {1, 1, 14, 0, 248, 247, 168, 168, 0, 0, 8},  // 28: Muted Guitar, brighter
    {33, 33, 18, 0, 241, 241, 38, 38, 0, 1, 14},  // 29: Overdriven Guitar, darker
    {34, 33, 4, 0, 240, 240, 22, 22, 1, 1, 14},  // 30: Distortion Guitar, modulator an octave up
    {4, 2, 36, 0, 243, 210, 100, 83, 0, 0, 2},  // 31: Guitar Harmonics, softer attack
    {0, 0, 18, 0, 244, 243, 118, 102, 0, 0, 6},  // 32: Acoustic Bass, brighter
    {1, 0, 30, 0, 244, 242, 102, 86, 0, 0, 8},  // 33: Finger Bass, darker
    {2, 0, 16, 0, 246, 243, 118, 102, 0, 0, 10},  // 34: Pick Bass, modulator an octave up
    {32, 96, 28, 0, 194, 178, 54, 53, 0, 0, 4},  // 35: Fretless Bass, softer attack
    {2, 0, 6, 0, 247, 243, 134, 102, 0, 0, 10},  // 36: Slap Bass 1, brighter
    {3, 0, 18, 0, 248, 244, 134, 102, 0, 0, 12},  // 37: Slap Bass 2, darker
    {33, 32, 10, 0, 243, 242, 70, 55, 0, 0, 12},  // 38: Synth Bass 1, modulator an octave up
    {33, 32, 14, 0, 245, 209, 102, 38, 0, 0, 14},  // 39: Synth Bass 2, softer attack
    {97, 97, 16, 0, 113, 113, 21, 21, 0, 0, 12},  // 40: Violin, brighter
    {97, 97, 32, 0, 97, 97, 21, 37, 0, 0, 10},  // 41: Viola, darker
    {98, 97, 20, 0, 97, 97, 37, 37, 0, 0, 10},  // 42: Cello, modulator an octave up
    {96, 96, 20, 0, 97, 65, 37, 36, 0, 0, 10},  // 43: Contrabass, softer attack
    {161, 225, 16, 0, 129, 129, 21, 21, 0, 0, 12},  // 44: Tremolo Strings, brighter
    {1, 1, 32, 0, 246, 245, 150, 150, 0, 0, 8},  // 45: Pizzicato Strings, darker
    {4, 1, 32, 0, 243, 242, 100, 84, 0, 0, 4},  // 46: Orchestral Harp, modulator an octave up
    {0, 0, 14, 0, 244, 211, 100, 99, 0, 0, 12},  // 47: Timpani, softer attack
    {97, 97, 18, 0, 81, 81, 20, 20, 0, 0, 12},  // 48: String Ensemble 1, brighter
    {97, 97, 34, 0, 65, 49, 19, 19, 0, 0, 10},  // 49: String Ensemble 2, darker
    {34, 97, 18, 0, 96, 96, 5, 5, 0, 0, 14},  // 50: Synth Strings 1, modulator an octave up
    {34, 97, 20, 0, 80, 48, 5, 4, 0, 0, 13},  // 51: Synth Strings 2, softer attack
    {98, 97, 28, 0, 81, 81, 21, 21, 0, 0, 4},  // 52: Choir Aahs, brighter
    {97, 97, 48, 0, 97, 97, 21, 21, 0, 0, 2},  // 53: Voice Oohs, darker
    {98, 97, 30, 0, 113, 129, 21, 21, 1, 0, 6},  // 54: Synth Voice, modulator an octave up
    {1, 2, 8, 0, 244, 211, 101, 84, 0, 0, 14},  // 55: Orchestra Hit, softer attack
    {33, 97, 14, 0, 130, 161, 38, 22, 0, 0, 12},  // 56: Trumpet, brighter
    {33, 33, 30, 0, 114, 145, 38, 22, 0, 0, 10},  // 57: Trombone, darker
    {33, 32, 22, 0, 114, 129, 38, 22, 0, 0, 10},  // 58: Tuba, modulator an octave up
    {34, 33, 26, 0, 146, 145, 38, 21, 1, 0, 8},  // 59: Muted Trumpet, softer attack
    {33, 33, 24, 0, 97, 113, 21, 21, 0, 0, 6},  // 60: French Horn, brighter
    {97, 97, 26, 0, 129, 145, 22, 22, 0, 0, 14},  // 61: Brass Section, darker
    {34, 33, 14, 0, 163, 193, 54, 22, 0, 0, 14},  // 62: Synth Brass 1, modulator an octave up
    {34, 33, 16, 0, 147, 145, 54, 21, 0, 0, 12},  // 63: Synth Brass 2, softer attack
    {97, 97, 18, 0, 145, 145, 22, 22, 1, 0, 8},  // 64: Soprano Sax, brighter
    {97, 97, 30, 0, 145, 145, 22, 22, 1, 0, 10},  // 65: Alto Sax, darker
    {98, 97, 20, 0, 129, 129, 22, 22, 2, 0, 10},  // 66: Tenor Sax, modulator an octave up
    {96, 96, 20, 0, 129, 97, 22, 21, 1, 0, 10},  // 67: Baritone Sax, softer attack
    {99, 97, 20, 0, 145, 145, 22, 22, 0, 0, 6},  // 68: Oboe, brighter
    {99, 97, 38, 0, 129, 129, 22, 22, 0, 0, 4},  // 69: English Horn, darker
    {38, 32, 24, 0, 129, 129, 22, 22, 0, 0, 8},  // 70: Bassoon, modulator an octave up
    {34, 97, 26, 0, 145, 113, 22, 21, 0, 0, 4},  // 71: Clarinet, softer attack
    {98, 98, 38, 0, 161, 161, 22, 22, 0, 0, 2},  // 72: Piccolo, brighter
    {97, 97, 50, 0, 145, 145, 22, 22, 0, 0, 2},  // 73: Flute, darker
    {34, 33, 46, 0, 161, 161, 22, 22, 0, 0, 0},  // 74: Recorder, modulator an octave up
    {97, 97, 40, 0, 129, 97, 22, 21, 0, 0, 6},  // 75: Pan Flute, softer attack
    {33, 33, 32, 0, 97, 97, 22, 22, 0, 0, 8},  // 76: Blown Bottle, brighter
    {97, 97, 42, 0, 114, 113, 38, 22, 0, 0, 10},  // 77: Shakuhachi, darker
    {100, 98, 50, 0, 177, 177, 22, 22, 0, 0, 0},  // 78: Whistle, modulator an octave up
    {33, 33, 48, 0, 177, 145, 23, 22, 0, 0, 0},  // 79: Ocarina, softer attack
    {34, 33, 8, 0, 240, 240, 7, 7, 0, 0, 6},  // 80: Square Lead, brighter
    {33, 33, 18, 0, 240, 240, 7, 7, 0, 0, 14},  // 81: Sawtooth Lead, darker
    {100, 97, 36, 0, 192, 192, 6, 6, 0, 0, 5},  // 82: Calliope Lead, modulator an octave up
    {36, 33, 20, 0, 246, 176, 134, 5, 0, 0, 6},  // 83: Chiff Lead, softer attack
    {33, 33, 2, 0, 242, 242, 54, 54, 1, 1, 14},  // 84: Charang Lead, brighter
    {97, 97, 38, 0, 193, 193, 22, 22, 2, 0, 8},  // 85: Voice Lead, darker
    {38, 34, 16, 0, 240, 240, 6, 6, 0, 0, 9},  // 86: Fifths Lead, modulator an octave up
    {33, 32, 12, 0, 241, 209, 22, 21, 0, 0, 12},  // 87: Bass and Lead, softer attack
    {35, 97, 24, 0, 114, 97, 51, 19, 0, 0, 4},  // 88: New Age Pad, brighter
    {97, 97, 40, 0, 65, 65, 19, 19, 0, 0, 6},  // 89: Warm Pad, darker
    {34, 33, 18, 0, 146, 161, 36, 20, 0, 0, 12},  // 90: Polysynth Pad, modulator an octave up
    {98, 225, 36, 0, 65, 17, 19, 18, 0, 0, 4},  // 91: Choir Pad, softer attack
    {97, 97, 20, 0, 49, 49, 19, 19, 0, 0, 10},  // 92: Bowed Pad, brighter
    {37, 33, 36, 0, 81, 81, 19, 19, 0, 0, 6},  // 93: Metallic Pad, darker
    {100, 225, 40, 0, 49, 33, 18, 18, 0, 0, 3},  // 94: Halo Pad, modulator an octave up
    {33, 33, 16, 0, 33, 49, 35, 18, 0, 0, 12},  // 95: Sweep Pad, softer attack
    {9, 1, 20, 0, 245, 244, 131, 115, 0, 0, 6},  // 96: Rain, brighter
    {225, 97, 36, 0, 49, 49, 34, 34, 0, 0, 10},  // 97: Soundtrack, darker
    {15, 2, 30, 0, 243, 242, 99, 83, 0, 0, 2},  // 98: Crystal, modulator an octave up
    {3, 33, 24, 0, 195, 178, 67, 50, 0, 0, 8},  // 99: Atmosphere, softer attack
    {38, 34, 16, 0, 193, 193, 20, 20, 0, 0, 5},  // 100: Brightness, brighter
    {229, 33, 28, 0, 50, 65, 51, 35, 0, 0, 12},  // 101: Goblins, darker
    {14, 130, 24, 0, 164, 211, 98, 66, 0, 0, 6},  // 102: Echoes, modulator an octave up
    {107, 33, 22, 0, 130, 113, 51, 18, 0, 0, 10},  // 103: Sci-fi, softer attack
    {3, 1, 8, 0, 243, 242, 85, 69, 0, 1, 12},  // 104: Sitar, brighter
    {4, 1, 24, 0, 245, 244, 134, 134, 0, 0, 10},  // 105: Banjo, darker
    {6, 1, 18, 0, 245, 244, 134, 134, 1, 0, 10},  // 106: Shamisen, modulator an octave up
    {2, 1, 24, 0, 244, 211, 117, 100, 0, 0, 6},  // 107: Koto, softer attack
    {6, 1, 24, 0, 245, 244, 133, 133, 0, 0, 0},  // 108: Kalimba, brighter
    {33, 33, 20, 0, 192, 192, 7, 7, 1, 0, 14},  // 109: Bagpipe, darker
    {98, 97, 18, 0, 145, 145, 22, 22, 0, 0, 14},  // 110: Fiddle, modulator an octave up
    {34, 33, 18, 0, 161, 129, 22, 21, 1, 0, 10},  // 111: Shanai, softer attack
    {9, 4, 20, 0, 245, 244, 149, 132, 0, 0, 0},  // 112: Tinkle Bell, brighter
    {7, 3, 30, 0, 246, 245, 166, 150, 0, 0, 4},  // 113: Agogo, darker
    {8, 1, 26, 0, 244, 243, 117, 101, 0, 0, 2},  // 114: Steel Drums, modulator an octave up
    {5, 2, 18, 0, 250, 217, 250, 248, 0, 0, 6},  // 115: Woodblock, softer attack
    {0, 0, 4, 0, 246, 245, 166, 165, 0, 0, 14},  // 116: Taiko Drum, brighter
    {1, 0, 24, 0, 246, 245, 166, 150, 0, 0, 12},  // 117: Melodic Tom, darker
    {4, 0, 12, 0, 247, 245, 183, 166, 0, 0, 10},  // 118: Synth Drum, modulator an octave up
    {47, 33, 8, 0, 48, 16, 15, 14, 0, 0, 14},  // 119: Reverse Cymbal, softer attack
    {15, 3, 6, 0, 249, 248, 233, 216, 0, 0, 14},  // 120: Guitar Fret Noise, brighter
    {47, 33, 14, 6, 130, 130, 70, 70, 0, 0, 14},  // 121: Breath Noise, darker
    {175, 161, 4, 0, 34, 18, 98, 97, 0, 0, 14},  // 122: Seashore, softer attack
    {104, 104, 30, 0, 211, 179, 85, 84, 0, 0, 0},  // 123: Bird Tweet, softer attack
    {170, 164, 14, 0, 240, 240, 8, 8, 0, 0, 4},  // 124: Telephone Ring, brighter
    {160, 160, 14, 0, 144, 144, 5, 5, 0, 0, 14},  // 125: Helicopter, darker
    {175, 98, 2, 0, 98, 66, 84, 83, 0, 0, 14},  // 126: Applause, softer attack
    {15, 0, 0, 0, 246, 213, 198, 180, 0, 0, 14},  // 127: Gunshot, softer attack
};

const uint8_t fm_extra_programs[128] = {
    1, 0, 1, 4, 5, 2, 4, 3, 16, 17, 18, 20, 19, 20, 19, 21,
    8, 9, 10, 11, 12, 13, 14, 15, 24, 25, 26, 27, 28, 29, 30, 31,
    32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
    48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63,
    64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79,
    80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95,
    96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111,
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127,
};

int fm_patch_to_program(const uint8_t* patch) {
  for (int p = 0; p < 128; ++p)
    if (std::memcmp(patch, fm_program_patches[p], FM_PATCH_BYTES) == 0) return p;
  for (int k = 0; k < 128; ++k)
    if (std::memcmp(patch, fm_extra_patches[k], FM_PATCH_BYTES) == 0) return fm_extra_programs[k];
  return 0;
}
