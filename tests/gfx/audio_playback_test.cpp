// Sound through the real mixer, written to a file by SDL's "disk" driver: a
// sound effect and a BAM song (converted to MIDI and played by the mixer's
// Timidity with the freepats patches) are heard, not silence.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstring>

#include "data/game_paths.h"
#include "data/temp_folder.h"
#include "gfx/audio/audio.h"
#include "gfx/audio/bam2mid.h"
#include "gfx/audio/music_sdl.h"
#include "platform/platform.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/disk_audio.h"
#include "tests/support/test_support.h"

namespace {

// Quieter than this is taken for silence (a full-scale sample is 32767).
constexpr int AUDIBLE = 500;

class AudioPlayback : public TempDirTest {
 protected:
  void SetUp() override {
    working_folder = dir.path();
    plat_makedir(dir.file("tmp"), 0700);
    temp_folder = dir.file("tmp") + "/";
  }
  void TearDown() override {
    audio_shutdown();
    temp_folder.clear();
  }
  DiskAudio disk{dir.file("written.raw")};
};

TEST_F(AudioPlayback, SoundEffectIsHeard) {
  write_file(dir.file("sfx3.wav"), tone_wav(22050, 440, 300, 12000));
  audio_open();
  ASSERT_EQ(audio_state, 1) << "the mixer did not open on the disk driver";
  ASSERT_TRUE(disk.wait_for_seconds(0.1));
  EXPECT_LT(disk.loudest(), AUDIBLE) << "sound before anything plays";
  sfx_play(3, false);
  EXPECT_EQ(sfx_isplaying(3), 1);
  ASSERT_TRUE(disk.wait_for_seconds(1.0));
  EXPECT_EQ(sfx_isplaying(3), 0) << "the mixer's thread reports the end of the sound";
  audio_shutdown();
  EXPECT_GT(disk.loudest(), 10000);
}

TEST_F(AudioPlayback, BamSongIsHeardThroughMidi) {
  // A piano (the patch of program 0) holds middle C for 512 ticks.
  std::vector<uint8_t> bam = {'C', 'B', 'M', 'F', 48};
  for (uint8_t b : fm_program_patches[0]) bam.push_back(b);
  for (uint8_t b : {16, 60, 255, 32, 0}) bam.push_back(b);
  write_file(dir.file("song2.bam"), bam);
  audio_open();
  ASSERT_EQ(audio_state, 1) << "the mixer did not open on the disk driver";
  ASSERT_TRUE(plat_is_file("/etc/timidity/freepats.cfg")) << "MIDI needs the freepats patches (tools/install-deps.sh)";
  EXPECT_EQ(plat_getenv("TIMIDITY_CFG"), "/etc/timidity/freepats.cfg");
  EXPECT_EQ(Mix_GetSoundFonts(), nullptr) << "with a soundfont the mixer plays MIDI through FluidSynth";
  LogCapture log;
  change_song(2);
  EXPECT_EQ(current_song, 2);
  EXPECT_FALSE(log.contains("Could not load song")) << log.lines().front();
  std::vector<std::string> converted = names_in_folder(dir.file("tmp"));
  ASSERT_EQ(converted.size(), 1u);
  EXPECT_EQ(converted[0], "song2.bam-15.bmd") << "named after the length, 21 bytes, in hexadecimal";
  ASSERT_TRUE(disk.wait_for_seconds(1.0));
  audio_shutdown();
  EXPECT_GT(disk.loudest(), AUDIBLE) << "the song was silent";
  EXPECT_TRUE(names_in_folder(dir.file("tmp")).empty()) << "the MIDI file outlives the mixer";
}

}  // namespace
