// Formations: which enemies a battle meets, where they stand, and its backdrop
// and song. Record n of the working copy "for.tmp" (the ".for" lump copied at
// the title, changed by scripts) is 80 bytes of 40 signed 16-bit words.
#pragma once

constexpr int FORMATION_WORDS = 40;
constexpr int FORMATION_INTS = 41;  // the words and one spare
constexpr int FORMATION_BYTES = 2 * FORMATION_WORDS;

enum FormationWord {
  FORMATION_BACKDROP = 32,       // record of the backdrop lump
  FORMATION_SONG = 33,           // song + 1, 0 the music goes on
  FORMATION_BACKDROP_FRAMES = 34,  // further backdrop records shown in turn
  FORMATION_BACKDROP_TICKS = 35,   // each shows this many ticks + 1
};

// formation[0..40] := record n of "for.tmp" in the temporary folder. Words the
// file lacks (a missing file, a record past its end) and the spare are 0: a
// formation without enemies. A negative n is logged and reads as that too.
void load_formation(int n, int* formation);
