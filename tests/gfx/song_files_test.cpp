// Formats by file name, and which file is song n or sound effect n of a game.
#include <gtest/gtest.h>

#include "data/game_paths.h"
#include "gfx/audio/audio.h"
#include "platform/platform.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

// The extension is matched without regard to case, and a plain number such as 12 or 0 means the
// old BAM lumps. 007 is not accepted as a number because of its leading zeros, and an empty
// extension is unknown as well.
TEST_F(TempDirTest, SongFormatByExtension) {
  // A folder with a song's extension must give no format, and without a log line.
  plat_makedir(dir.file("tunes.ogg"));
  struct Case {
    std::string file;
    int format;
    std::string logged;  // "" when nothing is logged
  } cases[] = {
      {"music.12", FORMAT_BAM, ""},
      {"music.0", FORMAT_BAM, ""},
      {"music.007", 0, "unknown format: music.007 - 007"},
      {"music.", 0, "unknown format: music. - "},
      {"music.bam", FORMAT_BAM, ""},
      {"music.MID", FORMAT_MIDI, ""},
      {"music.mod", FORMAT_MOD, ""},
      {"music.ogg", FORMAT_OGG, ""},
      {"music.MP3", FORMAT_MP3, ""},
      {"music.xm", FORMAT_XM, ""},
      {"music.it", FORMAT_IT, ""},
      {"music.s3m", FORMAT_S3M, ""},
      {"music.wav", FORMAT_WAV, ""},
      {"music.flac", 0, "unknown format: music.flac - flac"},
      {"", 0, ""},
      {"songs\\", 0, ""},
      {dir.file("tunes.ogg"), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A new capture for each case keeps one case's messages out of the next one's count.
    LogCapture log;
    EXPECT_EQ(song_format(c.file), c.format);
    if (c.logged.empty()) {
      EXPECT_TRUE(log.lines().empty());
    } else {
      // The count is asserted first, since indexing an empty list would be undefined.
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_EQ(log.lines()[0], c.logged);
    }
  }
}

// Song n: the first of song<n> + .mp3 .ogg .mod .xm .s3m .it .mid .bam, else
// the old lump <prefix>.<n>; sound effect n: sfx<n> + .ogg .mp3 .wav.
TEST_F(TempDirTest, SongAndSoundEffectFiles) {
  working_folder = dir.path();
  game_prefix = dir.file("game");
  // The cases pair files that compete for one number, so the expected name shows which wins.
  // song30.ogg must not match song 3, an old numbered lump serves as a song but not as a sound
  // effect, and a negative number finds nothing even when files with that name exist.
  struct Case {
    std::vector<std::string> files;
    int n;
    std::string song, sfx;  // the file expected, "" none
  } cases[] = {
      {{"song3.ogg", "song3.mid"}, 3, "song3.ogg", ""},
      {{"song3.mid", "game.3"}, 3, "song3.mid", ""},
      {{"game.3"}, 3, "game.3", ""},
      {{"song3.ogg", "song3.mp3"}, 3, "song3.mp3", ""},
      {{"song3.bam", "song3.it", "song3.s3m"}, 3, "song3.s3m", ""},
      {{"song3.xm", "song3.mod"}, 3, "song3.mod", ""},
      {{"SONG3.OGG"}, 3, "SONG3.OGG", ""},
      {{"song30.ogg", "game.30"}, 3, "", ""},
      {{"sfx5.wav", "sfx5.ogg"}, 5, "", "sfx5.ogg"},
      {{"sfx5.wav", "sfx5.mp3"}, 5, "", "sfx5.mp3"},
      {{"sfx5.wav", "song5.wav"}, 5, "", "sfx5.wav"},
      {{"sfx5.mid", "game.5"}, 5, "game.5", ""},
      {{"song-1.ogg", "sfx-1.ogg", "game.-1"}, -1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files[0] + " ... for " + std::to_string(c.n));
    for (const std::string& f : c.files) write_text_file(dir.file(f), "x");
    // An empty result means no file; otherwise the full path is expected, in the case the file has
    // on disk.
    EXPECT_EQ(find_song_file(c.n), c.song.empty() ? "" : dir.file(c.song));
    EXPECT_EQ(find_sfx_file(c.n), c.sfx.empty() ? "" : dir.file(c.sfx));
    // Removed again because a leftover file could win the search in the next case.
    for (const std::string& f : c.files) plat_remove_file(dir.file(f));
  }
  plat_makedir(dir.file("song4.ogg"));
  EXPECT_EQ(find_song_file(4), "") << "a folder is not a song";
}

// The files exist in the test's folder, but the search depends on the working folder setting,
// which this test leaves unset, so both lookups come back empty.
TEST_F(TempDirTest, NoWorkingFolderNoFiles) {
  write_text_file("song1.ogg", "x");
  write_text_file("sfx1.ogg", "x");
  EXPECT_EQ(find_song_file(1), "");
  EXPECT_EQ(find_sfx_file(1), "");
}

TEST_F(TempDirTest, FileIsWav) {
  // Copies a string's full length, zero bytes included, into a byte vector.
  auto bytes = [](const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); };
  // The length is passed explicitly because the literal contains zero bytes and would otherwise be
  // cut at the first one, after "RIFF" and 0x24.
  write_file("a.wav", bytes(std::string("RIFF\x24\0\0\0WAVEfmt ", 16)));
  // Same layout with a different first tag, so the check must compare all four letters and not
  // just find WAVE.
  write_file("b.wav", bytes(std::string("RIFX\x24\0\0\0WAVEfmt ", 16)));
  // The form name ends at byte 12, so 11 bytes are one short and must be refused without reading
  // past the end.
  write_file("c.wav", bytes(std::string("RIFF\x24\0\0\0WAV", 11)));
  EXPECT_TRUE(file_is_wav("a.wav"));
  EXPECT_FALSE(file_is_wav("b.wav"));
  EXPECT_FALSE(file_is_wav("c.wav")) << "too short for its form";
  EXPECT_FALSE(file_is_wav("missing.wav"));
}

}  // namespace
