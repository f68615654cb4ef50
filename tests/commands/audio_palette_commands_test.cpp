// Songs, sound effects, the master palette and the fades as scripts use them:
// each case is an assembled script run by the interpreter, its value left in
// global 0. Sound goes through the real mixer on SDL's dummy driver.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "data/general_data.h"
#include "data/uicolors.h"
#include "gfx/audio/audio.h"
#include "gfx/audio/music_sdl.h"
#include "gfx/palette.h"
#include "gfx/screen_fades.h"
#include "script/commands/audio_palette_commands.h"
#include "script/script_variables.h"
#include "tests/support/script_fixture.h"
#include "tests/support/disk_audio.h"
#include "tests/support/test_backend.h"
#include "script/commands/command_families.h"
#include "script/script_commands.h"

namespace {

// Runs small assembled scripts through the interpreter, then checks global 0, the palette arrays
// or the mixer. A test lists its cases in a table, write_case_table turns the steps of row k into
// script k + 1, and run_case(k) runs that script and returns global 0. The palettes, the sound
// slots and the current song are globals that outlive a case, so the palette and sound loops reset
// what they compare before a run. no_sleep takes the place of the wait inside fades, so that they
// finish without delay.
void no_sleep(int) {}

class AudioPalette : public ScriptTest {
 protected:
  AudioPalette() {
    set_command_performer(perform_command);  // as start-up does
    error_suppression_level = 999;
    set_fade_sleep(no_sleep);
  }
  ~AudioPalette() override {
    // The sleep hook and the suppression level are globals that outlive the fixture, so both are
    // put back for the next test.
    set_fade_sleep(nullptr);
    error_suppression_level = 0;
  }
  // Writes script k + 1 for each of the steps, each a list of nodes.
  void write_cases(const std::vector<std::string>& steps) {
    // With k = 0 the steps "(cmd 107)" become "(script 1 case1 (do (cmd 107)))". The scripts are
    // joined and handed over in a single call.
    std::string source;
    for (size_t k = 0; k < steps.size(); ++k)
      source += "(script " + std::to_string(k + 1) + " case" + std::to_string(k + 1) + " (do " + steps[k] + "))\n";
    scripts(source);
  }
  // The same for the steps of a table of cases, and any steps after them.
  template <typename Case, size_t N>
  void write_case_table(const Case (&cases)[N], std::vector<std::string> after = {}) {
    // Any Case with a steps member will do. The extra steps are numbered on from the table: after
    // 5 rows the first of them is run_case(5), which callers write as run_case(std::size(cases)).
    std::vector<std::string> steps;
    for (const Case& c : cases) steps.push_back(c.steps);
    steps.insert(steps.end(), after.begin(), after.end());
    write_cases(steps);
  }
  // Runs script k + 1; the value global 0 then holds.
  int run_case(size_t k) {
    script_globals[0] = -99;  // a script that sets nothing leaves this
    EXPECT_TRUE(run(static_cast<int>(k + 1))) << k;
    return script_globals[0];
  }
  // One colour throughout lets a case tell exactly which entries a script touched.
  static void fill_palette(RGBcolor c) { std::fill(std::begin(master_palette), std::end(master_palette), c); }
};

// The spare byte counts too, so an entry whose spare byte alone was altered is reported as
// changed.
bool same(const RGBcolor& a, const RGBcolor& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Written red first, while the initialisers in the tables list blue first: START reads
// "100,150,202,0".
std::string colour_text(const RGBcolor& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

// The colour every entry starts a case with: red 100, green 150, blue 202.
constexpr RGBcolor START{202, 150, 100, 0};

// A value of -99 means that the steps leave global 0 alone. For a refused write, entry names the
// nearest real one, such as 255 for a write to 256, and colour is START.
struct ColourCase {
  const char* what;
  const char* steps;
  int value;        // global 0 afterwards
  int entry;        // the entry to check, -1 none
  RGBcolor colour;  // (blue, green, red, spare) it holds
};

// Packed colours hold the spare byte on top, then red, green and blue. 1193046 is 0x123456, so red
// is 0x12, green 0x34 and blue 0x56; with the spare byte forced to 255 it reads back as
// 0xFF123456, which is -15584170 as a signed number. Likewise rgb of 300, -5, 16 clamps to 255, 0,
// 16 and gives 0xFFFF0010, or -65520.
TEST_F(AudioPalette, ReadWriteAndPackColours) {
  // Components are 0 red, 1 green and 2 blue. A value v from 1 to 63 is stored as 4 v + 3 and 0 as
  // 0, while reading divides by 4 and rounds halves to even. The two are not exact inverses: 63 is
  // stored as 255, and 255 / 4 = 63.75 reads as 64.
  const ColourCase cases[] = {
      {"writecolor 63 stores 255, read as 64", "(cmd 106 5 0 63) (set g0 (cmd 105 5 0))", 64, 5, {202, 150, 255, 0}},
      {"writecolor 1 stores 7, read as 2", "(cmd 106 5 1 1) (set g0 (cmd 105 5 1))", 2, 5, {202, 7, 100, 0}},
      {"writecolor 0 stores 0", "(cmd 106 5 2 0) (set g0 (cmd 105 5 2))", 0, 5, {0, 150, 100, 0}},
      {"writecolor clamps to 63", "(cmd 106 5 2 9999)", -99, 5, {255, 150, 100, 0}},
      {"writecolor clamps below to 0", "(cmd 106 5 0 -4)", -99, 5, {202, 150, 0, 0}},
      {"writecolor of component 3", "(cmd 106 5 3 10)", -99, 5, START},
      {"writecolor of entry 256", "(cmd 106 256 0 10)", -99, 255, START},
      {"writecolor of entry -1", "(cmd 106 -1 0 10)", -99, 0, START},
      {"readcolor 100 / 4", "(set g0 (cmd 105 0 0))", 25, -1, {}},
      {"readcolor 37.5 rounds up to even", "(set g0 (cmd 105 0 1))", 38, -1, {}},
      {"readcolor 50.5 rounds down to even", "(set g0 (cmd 105 0 2))", 50, -1, {}},
      {"readcolor of component -1", "(set g0 (cmd 105 0 -1))", 0, -1, {}},
      {"readcolor of entry 256", "(set g0 (cmd 105 256 0))", 0, -1, {}},
      {"getcolor packs blue, green, red, spare", "(set g0 (cmd 263 7))", 100 << 16 | 150 << 8 | 202, -1, {}},
      {"getcolor of entry 256", "(set g0 (cmd 263 256))", 0, -1, {}},
      {"setcolor forces the spare byte", "(cmd 264 7 1193046) (set g0 (cmd 263 7))", -15584170, 7,
       {0x56, 0x34, 0x12, 255}},
      {"setcolor of entry -1", "(cmd 264 -1 1193046)", -99, 0, START},
      {"rgb clamps and sets the spare byte", "(set g0 (cmd 265 300 -5 16))", -65520, -1, {}},
      {"extractcolor red", "(set g0 (cmd 266 (cmd 265 300 -5 16) 0))", 255, -1, {}},
      {"extractcolor green", "(set g0 (cmd 266 (cmd 265 300 -5 16) 1))", 0, -1, {}},
      {"extractcolor blue", "(set g0 (cmd 266 (cmd 265 300 -5 16) 2))", 16, -1, {}},
      {"extractcolor of component 3", "(set g0 (cmd 266 -1 3))", 0, -1, {}},
  };
  write_case_table(cases);
  for (size_t k = 0; k < std::size(cases); ++k) {
    const ColourCase& c = cases[k];
    fill_palette(START);
    // Cleared before the run, so that a set flag afterwards can only come from this script.
    palette_dirty = false;
    EXPECT_EQ(run_case(k), c.value) << c.what;
    if (c.entry >= 0) {
      EXPECT_EQ(colour_text(master_palette[c.entry]), colour_text(c.colour)) << c.what;
    }
    // With entry at -1 nothing is skipped, so the read cases also prove that reading leaves the
    // whole palette alone.
    for (int i = 0; i < 256; ++i)
      if (i != c.entry && !same(master_palette[i], START)) ADD_FAILURE() << c.what << ": entry " << i << " changed";
    EXPECT_FALSE(palette_dirty) << c.what << ": only updatepalette puts it on screen";
    EXPECT_TRUE(script_errors().empty()) << c.what;
  }
}

// Both ends are included. A first of 1 with a last of 0 is an empty range, for scripts that must
// change nothing.
struct RangeCase {
  const char* what;
  const char* steps;
  int first, last;  // the entries changed
  RGBcolor colour;  // what they become
};

TEST_F(AudioPalette, TweakAndGreyscaleRanges) {
  // tweakpalette takes steps for red, green and blue, then the first and last entry. From START,
  // steps 1, -2 and 100 give 100 + 4 = 104, 150 - 8 = 142 and 202 + 400 clamped to 255. Four times
  // 2000000000 does not fit 32 bits, yet the result must clamp to 255 or 0 and not wrap. Greyscale
  // takes (100 + 150 + 202) / 3 = 150.67, rounded to 151.
  const RangeCase cases[] = {
      {"tweakpalette adds 4 per step, clamped", "(cmd 104 1 -2 100 10 12)", 10, 12, {255, 142, 104, 0}},
      {"tweakpalette first above last", "(cmd 104 1 1 1 10 5)", 1, 0, {}},
      {"tweakpalette range clamped below", "(cmd 104 -100 0 0 -5 2)", 0, 2, {202, 150, 0, 0}},
      {"tweakpalette range clamped above", "(cmd 104 0 0 -1 250 999)", 250, 255, {198, 150, 100, 0}},
      {"tweakpalette steps past 32 bits", "(cmd 104 2000000000 -2000000000 0 0 0)", 0, 0, {202, 0, 255, 0}},
      {"greyscalepalette rounds the mean", "(cmd 109 3 4)", 3, 4, {151, 151, 151, 0}},
      {"greyscalepalette range clamped", "(cmd 109 254 300)", 254, 255, {151, 151, 151, 0}},
      {"greyscalepalette first above last", "(cmd 109 300 -1)", 1, 0, {}},
  };
  write_case_table(cases);
  for (size_t k = 0; k < std::size(cases); ++k) {
    const RangeCase& c = cases[k];
    fill_palette(START);
    // The returned value is ignored, as none of these scripts sets global 0.
    run_case(k);
    for (int i = 0; i < 256; ++i) {
      const RGBcolor want = i >= c.first && i <= c.last ? c.colour : START;
      if (!same(master_palette[i], want))
        ADD_FAILURE() << c.what << ": entry " << i << " is " << colour_text(master_palette[i]);
    }
  }
}

// Master palettes and their UI colours from hand-written lumps: palette n is
// every entry red 10 n + 1, green 10 n + 2, blue 10 n + 3; UI colour 13 of
// palette n is 70 + n.
void write_palette_lumps(const std::string& folder, int count) {
  // Words are stored low byte first: 0, 3 is 3 * 256 = 768, which is 256 entries of three bytes.
  std::vector<uint8_t> palettes = {4, 0, 0, 3};  // header 4 bytes, records of 768
  std::vector<uint8_t> ui;
  for (int n = 0; n < count; ++n) {
    // The file keeps red, green, blue, the reverse of RGBcolor's order: palette 2 is written as
    // 21, 22, 23 and loads as {23, 22, 21, 0}.
    for (int i = 0; i < 256; ++i)
      for (int c = 1; c <= 3; ++c) palettes.push_back(static_cast<uint8_t>(10 * n + c));
    // A UI colour takes two bytes, low byte first. The others stay 0, so only the text colour
    // tells which palette was loaded.
    for (int i = 0; i < UI_COLOR_COUNT; ++i) {
      ui.push_back(i == UI_TEXT ? static_cast<uint8_t>(70 + n) : 0);
      ui.push_back(0);
    }
  }
  write_file(folder + "/palettes.bin", palettes);
  write_file(folder + "/uicolors.bin", ui);
  std::vector<uint8_t> sizes(16, 0);  // "binsize.bin": word 7, the UI colour record size
  // Word 7 starts at byte 14. Its high byte stays 0, so the record size has to fit in one byte.
  sizes[14] = 2 * UI_COLOR_COUNT;
  write_file(folder + "/binsize.bin", sizes);
}

TEST_F(AudioPalette, LoadResetAndUpdateThePalette) {
  write_palette_lumps(dir.path(), 3);
  // The default is neither of the palettes that the loadpalette rows load, so a reset that took
  // the wrong one would show.
  gen[GEN_MASTER_PALETTE] = 1;
  gen[GEN_LAST_MASTER_PALETTE] = 2;
  struct Case {
    const char* what;
    const char* steps;
    int palette;  // the palette loaded, -1 none
  } cases[] = {
      {"loadpalette 2, the last", "(cmd 268 2)", 2},
      {"loadpalette 0", "(cmd 268 0)", 0},
      {"loadpalette past the last", "(cmd 268 3)", -1},
      {"loadpalette -1", "(cmd 268 -1)", -1},
      {"resetpalette: the game's default", "(cmd 103)", 1},
  };
  // This extra script follows the five rows and is run on its own at the end: it sets the red of
  // entry 9, then calls updatepalette.
  write_case_table(cases, {"(cmd 106 9 0 63) (cmd 107)"});
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    fill_palette(START);
    // No written palette has 5 here, since theirs are 70 to 72, so a refused load is seen to leave
    // the UI colours alone.
    uicolors[UI_TEXT] = 5;
    run_case(k);
    const int n = c.palette;
    const RGBcolor want = n < 0 ? START : RGBcolor{uint8_t(10 * n + 3), uint8_t(10 * n + 2), uint8_t(10 * n + 1), 0};
    EXPECT_EQ(colour_text(master_palette[200]), colour_text(want)) << c.what;
    EXPECT_EQ(uicolors[UI_TEXT], n < 0 ? 5 : 70 + n) << c.what;
    // A palette number out of range is passed over without a log line.
    EXPECT_TRUE(log.lines().empty()) << c.what << ": " << log.lines().front();
  }

  // updatepalette hands the changed palette to the screen.
  fill_palette(START);
  palette_dirty = false;
  run_case(std::size(cases));
  EXPECT_TRUE(palette_dirty);
  // The red of 63 arrives as 255, and the neighbouring entry arrives with its unchanged 100.
  EXPECT_EQ(palette_upload[9].r, 255);
  EXPECT_EQ(palette_upload[8].r, 100);
}

// The shown palette after each fade: fadescreenout takes 0..63 components.
TEST_F(AudioPalette, FadesToAColourAndBack) {
  TestGraphics graphics;
  struct Case {
    const char* what;
    const char* steps;
    int faded_in;
    // Compared only when the screen ends faded out; after a fade in, the master palette itself is
    // the expectation. The 10 given for blue becomes 4 * 10 + 3 = 43.
    RGBcolor shown;  // every entry
  } cases[] = {
      {"out to a colour", "(cmd 75 63 0 10)", 0, {43, 0, 255, 0}},
      {"out clamps to the byte range", "(cmd 75 -3 1 9999)", 0, {255, 7, 0, 0}},
      {"out and back", "(cmd 75 63 63 63) (cmd 76)", 1, START},
      {"back to the palette as changed", "(cmd 75 0 0 0) (cmd 106 0 1 0) (cmd 264 1 0) (cmd 76)", 1, START},
  };
  write_case_table(cases);
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    fill_palette(START);
    // Brings the shown palette back to START, as the previous case may have left it at a fade
    // colour.
    master_palette_set(master_palette);
    // Emptied so that a palette recorded below belongs to this case's fade and not to an earlier
    // one.
    test_backend.palettes.clear();
    run_case(k);
    EXPECT_EQ(screen_faded_in, c.faded_in) << c.what;
    for (int i = 0; i < 256; ++i) {
      RGBcolor want = c.faded_in ? master_palette[i] : c.shown;
      want.a = palette_upload[i].a;  // fades leave the spare byte alone
      if (!same(palette_upload[i], want))
        ADD_FAILURE() << c.what << ": entry " << i << " shows " << colour_text(palette_upload[i]);
    }
    EXPECT_FALSE(test_backend.palettes.empty()) << c.what << ": the fade was shown";
  }
  // These two lines look at what the last row left on screen, so that row has to stay last.
  // setcolor forced the spare byte of master entry 1 to 255, but the shown entry keeps its 0.
  EXPECT_EQ(colour_text(palette_upload[0]), "100,0,202,0") << "the green written before fading in";
  EXPECT_EQ(colour_text(palette_upload[1]), "0,0,0,0");
}

// With the mixer open on the dummy driver: effects and songs in the folder.
class ScriptSound : public AudioPalette {
 protected:
  void SetUp() override {
    audio_state = 0;
    audio_open();
    // Stops the test here if the mixer did not open, as the sound checks that follow depend on it.
    ASSERT_EQ(audio_state, 1);
    gen[GEN_LAST_SFX] = 9;
    // The gaps are deliberate ground for the cases: effects such as 1 and 4 are within the last
    // effect's number but have no file written.
    for (int n : {0, 2, 3, 7, 9})
      write_file(dir.file("sfx" + std::to_string(n) + ".wav"), tone_wav(22050, 300 + 50 * n, 3000, 8000));
  }
  void TearDown() override {
    audio_shutdown();
    audio_state = 0;
  }
  static std::vector<int> playing() {
    std::vector<int> effects;
    // Probes one number beyond each end of the valid 0 to 9. The result is in rising order, which
    // the tables' lists must match.
    for (int e = -1; e <= 10; ++e)
      if (sfx_isplaying(e)) effects.push_back(e);
    return effects;
  }
};

// The list holds effect numbers even where the script spoke of a legacy slot.
struct SoundCase {
  const char* what;
  const char* steps;
  int value;
  std::vector<int> playing;  // the effects playing afterwards
};

TEST_F(ScriptSound, SoundsAndTheLegacySlots) {
  // Command 195 puts a sound in a legacy slot, 196 empties it and 237 gives 8 once the mode is on,
  // else 0. In that mode playsound and soundisplaying take slots 0 to 7: with sound 7 in slot 2,
  // playsound 2 starts effect 7. stopsound still takes the effect's number, so stopping 2 leaves 7
  // playing. A successful call gives -1 and a refused one 0, while soundisplaying answers 1 or 0.
  // A paused effect still counts as playing.
  const SoundCase cases[] = {
      {"playsound", "(set g0 (cmd 197 3 0 0))", -1, {3}},
      {"playsound past the last effect", "(set g0 (cmd 197 10 0 0))", 0, {}},
      {"playsound -1", "(set g0 (cmd 197 -1 0 0))", 0, {}},
      {"playsound with restart", "(cmd 197 3 0 0) (set g0 (cmd 197 3 0 1))", -1, {3}},
      {"stopsound", "(cmd 197 3 0 0) (cmd 197 7 1 0) (set g0 (cmd 199 3))", -1, {7}},
      {"stopsound past the last effect", "(cmd 197 3 0 0) (set g0 (cmd 199 10))", 0, {3}},
      {"pausesound", "(cmd 197 3 0 0) (set g0 (cmd 198 3))", -1, {3}},
      {"soundisplaying", "(cmd 197 3 0 0) (set g0 (cmd 236 3))", 1, {3}},
      {"soundisplaying of one not loaded", "(set g0 (cmd 236 2))", 0, {}},
      {"no legacy mode at first", "(set g0 (cmd 237))", 0, {}},
      {"a legacy slot turns the mode on", "(cmd 195 2 7) (set g0 (cmd 237))", 8, {}},
      {"playsound of a filled slot", "(cmd 195 2 7) (set g0 (cmd 197 2 0 0))", -1, {7}},
      {"playsound of an empty slot", "(cmd 195 2 7) (set g0 (cmd 197 3 0 0))", 0, {}},
      {"playsound beyond the slots plays effect 0", "(cmd 195 2 7) (set g0 (cmd 197 9 0 0))", -1, {0}},
      {"soundisplaying of a slot", "(cmd 195 2 7) (cmd 197 2 0 0) (set g0 (cmd 236 2))", 1, {7}},
      {"stopsound takes effect numbers", "(cmd 195 2 7) (cmd 197 2 0 0) (cmd 199 2) (set g0 (cmd 236 2))", 1, {7}},
      {"stopsound of the effect", "(cmd 195 2 7) (cmd 197 2 0 0) (cmd 199 7)", -99, {}},
      {"a slot emptied", "(cmd 195 2 7) (cmd 196 2) (set g0 (cmd 197 2 0 0))", 0, {}},
      {"the mode stays after emptying", "(cmd 195 2 7) (cmd 196 2) (set g0 (cmd 237))", 8, {}},
      {"slot 8 is no slot", "(cmd 195 8 7) (set g0 (cmd 237))", 0, {}},
      {"slot -1 is no slot", "(cmd 195 -1 7) (cmd 196 -1) (set g0 (cmd 237))", 0, {}},
      {"a slot of sound -1 is empty", "(cmd 195 0 -1) (set g0 (cmd 197 0 0 0))", 0, {}},
      {"a slot of the largest sound", "(cmd 195 0 2147483647) (set g0 (cmd 197 0 0 0))", 0, {}},
  };
  write_case_table(cases);
  for (size_t k = 0; k < std::size(cases); ++k) {
    const SoundCase& c = cases[k];
    sounds_unload_all();
    // Emptying a slot does not end the legacy mode, so without this reset it would carry over and
    // later rows would read effect numbers as slots.
    legacy_sounds_reset();
    EXPECT_EQ(run_case(k), c.value) << c.what;
    EXPECT_EQ(playing(), c.playing) << c.what;
  }
}

// The table above cannot see a pause, since the effect is listed as playing either way; the mixer
// slot's own flag shows it.
TEST_F(ScriptSound, PausedSoundIsPausedInTheMixer) {
  write_cases({"(cmd 197 3 0 0) (cmd 198 3)"});
  run_case(0);
  const int slot = find_sound_slot(3);
  // A negative slot would index outside sound_slots, so the test stops here if the effect was not
  // found.
  ASSERT_GE(slot, 0);
  EXPECT_EQ(sound_slots[slot].paused, 1);
}

// A BAM song of one held note, written byte by byte.
const std::vector<uint8_t> HELD_NOTE = {'C', 'B', 'M', 'F', 16, 64, 255, 32, 0};

TEST_F(ScriptSound, SongsPlayResumeAndStop) {
  write_file(dir.file("song1.bam"), HELD_NOTE);
  // A song with no file still becomes the current one: playsong 4 reports 4 while nothing is
  // heard.
  struct Case {
    const char* what;
    const char* steps;
    int value;  // currentsong at the end
    bool music;
  } cases[] = {
      {"playsong", "(cmd 28 1) (set g0 (cmd 203))", 1, true},
      {"playsong of a song with no file", "(cmd 28 4) (set g0 (cmd 203))", 4, false},
      {"stopsong", "(cmd 28 1) (cmd 29) (set g0 (cmd 203))", -1, false},
      {"playsong after stopsong starts it again", "(cmd 28 1) (cmd 29) (cmd 28 1) (set g0 (cmd 203))", 1, true},
  };
  write_case_table(cases, {"(cmd 28 1)"});
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    // Leaves no current song, so that playsong 1 really starts it. With song 1 still current it
    // would merely resume.
    stop_song();
    EXPECT_EQ(run_case(k), c.value) << c.what;
    EXPECT_EQ(Mix_PlayingMusic() != 0, c.music) << c.what;
  }
  // The song already current only resumes: halted behind the game's back, it
  // stays silent rather than starting again.
  Mix_HaltMusic();
  // Relies on the last row having left song 1 current. The extra script asks for that same song,
  // and the silence shows that it was not loaded again.
  run_case(std::size(cases));
  EXPECT_EQ(current_song, 1);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(ScriptSound, MusicVolumeSteps) {
  struct Case {
    // The script's 0 to 255 is clamped and divided by 16 into a level of 0 to 15, and reading
    // multiplies the level by 17. So 128 gives level 8 and reads as 136, 16 gives 1 and reads as
    // 17, and 15 falls to 0.
    int set, read, level;
  } cases[] = {{255, 255, 15}, {16, 17, 1}, {15, 0, 0}, {128, 136, 8}, {-7, 0, 0}, {100000, 255, 15}};
  std::vector<std::string> steps;
  for (const Case& c : cases) steps.push_back("(cmd 188 " + std::to_string(c.set) + ") (set g0 (cmd 187))");
  write_cases(steps);
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    EXPECT_EQ(run_case(k), c.read) << c.set;
    EXPECT_EQ(music_volume, c.level) << c.set;
    EXPECT_EQ(song_getvolume(), c.level) << c.set << ": the audio layer's level";
  }
}

// A compiled script written as bytes, so that our assembler and reader cannot
// agree on a wrong format: legacy slot 1 := sound 2, then g0 := playsound 1.
TEST_F(ScriptSound, LegacySlotFromAHandWrittenScript) {
  // These 12 bytes come before the code. The offsets in the nodes below count 32-bit words from
  // the start of the body, not from here.
  std::vector<uint8_t> bytes = {12, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0};
  // A node is its kind, its id and, for those with arguments, their count and offsets. The number
  // nodes are shared: the 0 at 27 names global 0 and also serves as the last two arguments of
  // playsound.
  std::vector<uint8_t> body = words32({
      2, 0, 2, 5, 10,         // 0: do, statements at 5 and 10
      6, 195, 2, 21, 24,      // 5: command 195 (21) (24)
      5, 16, 2, 27, 15,       // 10: set global (27) to (15)
      6, 197, 3, 21, 27, 27,  // 15: playsound (21) (27) (27)
      1, 1, 0,                // 21: number 1
      1, 2, 0,                // 24: number 2
      1, 0, 0,                // 27: number 0
  });
  bytes.insert(bytes.end(), body.begin(), body.end());
  script_bytes(1, bytes);
  EXPECT_EQ(run_case(0), -1);
  EXPECT_TRUE(legacy_sound_mode);
  // Effect 2 and not 1 is heard, so the number given to playsound went through the slot.
  EXPECT_EQ(playing(), std::vector<int>{2});
  EXPECT_TRUE(script_errors().empty()) << script_errors()[0];
}

}  // namespace
