// The demo's music and sound in play through the game runner, with the real
// mixer writing to a file (SDL's "disk" driver): the title song is heard on
// the title, and a new game puts the start map's song in its place.
#include <string>

#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/lumps.h"
#include "game/general_data_load.h"
#include "gfx/audio/audio.h"
#include "gfx/audio/music_sdl.h"
#include "gfx/input.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/disk_audio.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/test_support.h"

namespace {

constexpr int AUDIBLE = 500;         // quieter samples are taken for silence
constexpr int SECOND = 22050 * 2;    // samples of one second, both channels
constexpr int TITLE_SONG = 0, MAP_SONG = 1;

class DemoSound : public TempDirTest {
 protected:
  DemoSound() {
    write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
    run.package(dir.file("demo.rpg"));
    run.pace(20);
  }
  DiskAudio disk{dir.file("sound.raw")};
  GameRunner run;
};

TEST_F(DemoSound, TitleSongIsHeard) {
  LogCapture log;
  run.run_frames(30);
  EXPECT_EQ(run.song(30), TITLE_SONG);
  EXPECT_TRUE(run.music_playing(30));
  EXPECT_GT(disk.loudest(), AUDIBLE) << "the title was silent";
  EXPECT_FALSE(log.contains("Could not load song"));
}

TEST_F(DemoSound, NewGamePlaysTheMapSong) {
  run.press_at(10, SC_ENTER);
  LogCapture log;
  run.run_frames(50);
  for (int frame = 2; frame <= 10; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(run.song(frame), TITLE_SONG);
    EXPECT_TRUE(run.music_playing(frame));
  }
  for (int frame = 12; frame <= 50; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(run.song(frame), MAP_SONG);
    EXPECT_TRUE(run.music_playing(frame));
  }
  // The last second written was played on the map.
  size_t written = disk.samples().size();
  ASSERT_GT(written, 2u * SECOND);
  EXPECT_GT(disk.loudest(written - SECOND), AUDIBLE) << "the map was silent";
  EXPECT_FALSE(log.contains("Could not load song"));
}

// The accept sound, which the use key plays in menus and choice boxes.
TEST_F(TempDirTest, DemoUseKeySound) {
  ASSERT_EQ(unlump_all(DEMO_PACKAGE, dir.path()), UNLUMP_OK);
  working_folder = dir.path();
  game_prefix = dir.file("demo");
  load_general_data();
  ASSERT_EQ(gen[GEN_SFX_ACCEPT], 1);
  EXPECT_EQ(find_sfx_file(0), dir.file("sfx0.wav"));
  EXPECT_TRUE(file_is_wav(find_sfx_file(0)));
  audio_open();
  ASSERT_EQ(audio_state, 1);
  play_menu_sound(gen[GEN_SFX_ACCEPT]);
  EXPECT_NE(find_sound_slot(0), -1) << "the sound did not load";
  audio_shutdown();
}

}  // namespace
