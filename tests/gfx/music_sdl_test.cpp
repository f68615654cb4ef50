// The music_sdl backend on the mixer with SDL's dummy driver (the tests'
// environment sets it): volumes, sound slots, songs and their BAM conversions.
#include "gfx/audio/music_sdl.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <SDL_mixer.h>

#include "data/game_paths.h"
#include "data/temp_folder.h"
#include "gfx/audio/audio.h"
#include "gfx/audio/bam2mid.h"
#include "platform/platform.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/disk_audio.h"
#include "tests/support/test_support.h"

namespace {

// The backend as a fresh run has it, audio closed.
void fresh_backend() {
  audio_shutdown();
  audio_state = 0;
  music_level = 8;
  stream_music_volume = 128;
  song_is_stream = false;
  last_reused_slot = 0;
}

TEST(MusicVolume, EngineLevelsAndMixerVolumes) {
  const int volume_of_level[16] = {0, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 104, 112, 120, 128};
  for (int level = 0; level < 16; ++level) {
    EXPECT_EQ(music_mixer_volume(level), volume_of_level[level]) << level;
    EXPECT_EQ(music_level_of_volume(volume_of_level[level]), level) << level;
  }
  EXPECT_EQ(music_mixer_volume(-3), 0);
  EXPECT_EQ(music_mixer_volume(99), 128);
}

// Without audio the levels are kept, for the songs to come.
TEST(MusicVolume, StreamAndMidiLevelsAreApart) {
  fresh_backend();
  music_setvolume(3);
  EXPECT_EQ(music_level, 3);
  EXPECT_EQ(music_getvolume(), 3);
  song_is_stream = true;
  music_setvolume(5);
  EXPECT_EQ(stream_music_volume, 48);
  EXPECT_EQ(music_getvolume(), 5);
  EXPECT_EQ(music_level, 3) << "the next MIDI song plays at the old level";
  music_setvolume(0);
  EXPECT_EQ(stream_music_volume, 0);
  fresh_backend();
}

class SoundSlots : public TempDirTest {
 protected:
  ~SoundSlots() override {
    for (SoundSlot& s : sound_slots) s.used = s.paused = s.playing = 0;
    last_reused_slot = 0;
  }
  // One letter per slot: '.' unused, 'i' idle, 'p' playing, 'z' paused.
  void set_slots(const std::string& states) {
    for (int i = 0; i < SOUND_SLOTS; ++i) {
      char c = states[static_cast<size_t>(i)];
      sound_slots[i].used = c != '.';
      sound_slots[i].playing = c == 'p' || c == 'z';
      sound_slots[i].paused = c == 'z';
      sound_slots[i].sample = nullptr;
    }
  }
};

// The first unused slot; else round robin after the last one reused, over
// slots that neither play nor are paused.
TEST_F(SoundSlots, FreeSlotChoice) {
  struct Case {
    const char* slots;
    int last_before, slot, last_after;
  } cases[] = {
      {".ppppppp", 0, 0, 0}, {"ppp.ppp.", 5, 3, 5}, {"iiiiiiii", 0, 1, 1}, {"iiiiiiii", 7, 0, 0},
      {"ppippppp", 0, 2, 2}, {"pppppppi", 7, 7, 7}, {"izpppppp", 0, 0, 0}, {"pzpppppp", 3, -1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slots + std::string(" after ") + std::to_string(c.last_before));
    set_slots(c.slots);
    last_reused_slot = c.last_before;
    EXPECT_EQ(find_free_sound_slot(), c.slot);
    EXPECT_EQ(last_reused_slot, c.last_after);
    if (c.slot >= 0) {
      EXPECT_EQ(sound_slots[c.slot].used, 0) << "a reused slot is emptied";
    }
  }
}

// Slot numbers come from scripts: one outside 0..7 names no slot.
TEST_F(SoundSlots, SlotNumbersOutOfRangeNameNoSlot) {
  set_slots("pppppppp");
  for (int n : {-1, 8, 1000, -2147483647}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(sound_playing(n, true), 0);
    sound_play(n, false, true);
    sound_pause(n, true);
    sound_stop(n, true);
    UnloadSound(n);
  }
  for (const SoundSlot& s : sound_slots) EXPECT_EQ(s.playing, 1);
  sound_channel_finished(8);
  sound_channel_finished(-1);
  sound_channel_finished(2);
  EXPECT_EQ(sound_slots[2].playing, 0);
}

// With the mixer open on the dummy driver, effects from the working folder.
class MixerTest : public TempDirTest {
 protected:
  void SetUp() override {
    fresh_backend();
    working_folder = dir.path();
    plat_makedir(dir.file("tmp"), 0700);
    temp_folder = dir.file("tmp") + "/";
    audio_open();
    ASSERT_EQ(audio_state, 1);
  }
  void TearDown() override {
    fresh_backend();
    temp_folder.clear();
  }
  void write_effect(int n, int milliseconds) {
    write_file(dir.file("sfx" + std::to_string(n) + ".wav"), tone_wav(22050, 300 + 50 * n, milliseconds, 8000));
  }
};

TEST_F(MixerTest, NinthEffectWaitsForAFreeSlot) {
  for (int n = 0; n < 9; ++n) write_effect(n, 100);
  for (int n = 0; n < 8; ++n) sfx_play(n, true);
  for (int n = 0; n < 8; ++n) EXPECT_EQ(sound_slots[n].effect, n);
  LogCapture log;
  sfx_play(8, false);
  EXPECT_EQ(sfx_isplaying(8), 0);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "LoadSound(\"" + dir.file("sfx8.wav") + "\", 8) no more sound slots available");
  sfx_stop(5);
  EXPECT_EQ(sfx_isplaying(5), 0);
  sfx_play(8, true);
  EXPECT_EQ(find_sound_slot(8), 5);
  EXPECT_EQ(sfx_isplaying(8), 1);
  EXPECT_EQ(find_sound_slot(5), -1) << "its sample was freed for the new one";
}

// Before, a sample was loaded first and lost when no slot took it.
TEST_F(MixerTest, FullSlotsLoadNoSample) {
  for (int n = 0; n < 8; ++n) write_effect(n, 100);
  for (int n = 0; n < 8; ++n) sfx_play(n, true);
  write_effect(9, 3000);  // about 1 MB once converted to the mixer's format
  struct mallinfo2 before = mallinfo2();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(LoadSound(dir.file("sfx9.wav"), 9), -1);
  struct mallinfo2 after = mallinfo2();
  EXPECT_LT(after.uordblks + after.hblkhd, before.uordblks + before.hblkhd + (1u << 20));
}

TEST_F(MixerTest, PauseThenPlayResumes) {
  write_effect(2, 2000);
  // The mixer marks a pause with SDL's millisecond count, which is 0 (no
  // pause) in the first millisecond after SDL starts.
  plat_sleep_ms(2);
  sfx_play(2, false);
  int slot = find_sound_slot(2);
  ASSERT_GE(slot, 0);
  sfx_pause(2);
  EXPECT_EQ(sound_slots[slot].paused, 1);
  EXPECT_EQ(Mix_Paused(slot), 1);
  sfx_play(2, false);
  EXPECT_EQ(sound_slots[slot].paused, 0);
  EXPECT_EQ(Mix_Paused(slot), 0);
  EXPECT_EQ(sfx_isplaying(2), 1);
  EXPECT_EQ(find_sound_slot(2), slot) << "the same sample, resumed";
}

TEST_F(MixerTest, MenuSoundRestartsItsEffect) {
  write_effect(3, 2000);
  play_menu_sound(0);
  EXPECT_EQ(find_sound_slot(-1), -1);
  play_menu_sound(4);
  int slot = find_sound_slot(3);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(sfx_isplaying(3), 1);
  sfx_pause(3);
  play_menu_sound(4);
  EXPECT_EQ(sound_slots[slot].paused, 0) << "stopped and played anew";
  EXPECT_EQ(sfx_isplaying(3), 1);
}

// The samples go before the mixer closes, not after.
TEST_F(MixerTest, ClosingFreesTheSamples) {
  write_effect(1, 100);
  sfx_play(1, false);
  ASSERT_EQ(find_sound_slot(1), 0);
  music_close();
  EXPECT_EQ(audio_state, 0);
  for (const SoundSlot& s : sound_slots) {
    EXPECT_EQ(s.used, 0);
    EXPECT_EQ(s.sample, nullptr);
  }
}

std::vector<uint8_t> held_note_bam() {
  std::vector<uint8_t> bam = {'C', 'B', 'M', 'F'};
  for (uint8_t b : {16, 64, 255, 32, 0}) bam.push_back(b);
  return bam;
}

TEST_F(MixerTest, BamSongIsConvertedOncePerRun) {
  write_file(dir.file("song1.bam"), held_note_bam());
  const std::string midi = dir.file("tmp/song1.bam-9.bmd");
  play_song_number(1);
  ASSERT_TRUE(plat_is_file(midi));
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // Another song in its place: a second conversion would put this one back.
  std::vector<uint8_t> other;
  ASSERT_TRUE(bam_to_midi_bytes({'C', 'B', 'M', 'F', 16, 72, 255, 32, 0}, other, "other"));
  write_file(midi, other);
  play_song_number(1);
  EXPECT_EQ(read_file(midi), other) << "converted again";
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(bam_temp_files, std::vector<std::string>{midi});
  music_close();
  EXPECT_FALSE(file_present(midi));
  EXPECT_TRUE(bam_temp_files.empty());
}

// The MIDI file of a BAM song goes only to the run's private folder.
TEST_F(MixerTest, BamSongWithoutTemporaryFolderIsNotConverted) {
  write_file(dir.file("song1.bam"), held_note_bam());
  temp_folder.clear();
  LogCapture log;
  play_song_number(1);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_TRUE(log.contains("music_play: no temporary folder for the MIDI file of " + dir.file("song1.bam")));
  for (const std::string& name : names_in_folder(dir.path())) EXPECT_EQ(name.find(".bmd"), std::string::npos) << name;
}

// The volume of each song follows its kind: MIDI the engine level, a stream
// (here a WAV file, which no song number finds) its own.
TEST_F(MixerTest, SongVolumes) {
  write_file(dir.file("song1.bam"), held_note_bam());
  const std::string stream = dir.file("tune.wav");
  write_file(stream, tone_wav(22050, 440, 500, 8000));
  LogCapture log;
  song_setvolume(0);
  song_play(stream);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0) << "level 0 mutes a stream";
  song_setvolume(5);
  EXPECT_EQ(Mix_VolumeMusic(-1), 48);
  EXPECT_EQ(song_getvolume(), 5);
  play_song_number(1);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0) << "level 0 mutes MIDI";
  song_setvolume(3);
  EXPECT_EQ(Mix_VolumeMusic(-1), 32);
  song_play(stream);
  EXPECT_EQ(Mix_VolumeMusic(-1), 48) << "the stream's own level";
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(MixerTest, SongChangesAndStops) {
  write_file(dir.file("song1.bam"), held_note_bam());
  LogCapture log;
  change_song(4);
  EXPECT_EQ(current_song, 4) << "also without a file";
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  change_song(1);
  EXPECT_EQ(current_song, 1);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  Mix_PauseMusic();
  change_song(1);
  EXPECT_EQ(Mix_PausedMusic(), 0) << "the current song resumes";
  stop_song();
  EXPECT_EQ(current_song, -1);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(MixerTest, SongThatCannotLoadIsLoggedAndSilent) {
  write_file(dir.file("song1.bam"), held_note_bam());
  write_text_file(dir.file("song2.ogg"), "not an ogg file");
  play_song_number(1);
  LogCapture log;
  play_song_number(2);
  EXPECT_EQ(Mix_PlayingMusic(), 0) << "the earlier song is gone";
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].rfind("Could not load song " + dir.file("song2.ogg") + " : ", 0), 0u) << log.lines()[0];
}

}  // namespace
