/*
 * Converts small hand-made BAM songs to MIDI through files in a temporary folder and compares the
 * bytes that come out. Most tests give a command body to song, which adds the magic, and pass it
 * to events, which converts it, checks the fixed MIDI start and returns the rest for comparison.
 * Other tests cover refused input, output names and loops that would not end, where the log lines
 * matter as much as the files. The last test needs no files: it checks the tables that match an FM
 * patch to a MIDI program.
 */
#include "gfx/audio/bam2mid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Commands of the song byte code, channel c in the low nibble.
constexpr uint8_t END = 0, NOTE_ON = 16, NOTE_OFF = 32, INSTRUMENT = 48, IGNORED = 64, LABEL = 80, JUMP = 96,
                  RETURN = 112;
// A delay byte d stands for (d - 127) * 4 ticks: 128 gives 4, 130 gives 12 and 255 gives 512. The
// expected delta times below rest on this.
constexpr uint8_t DELAY4 = 128, DELAY512 = 255;

// Delta time 0, then the MIDI tempo event with 500000 microseconds per quarter note (7 * 65536 +
// 161 * 256 + 32).
const Bytes tempo = {0, 255, 81, 3, 7, 161, 32};
// Holds no delta time, so it can be compared with a track's last three bytes whatever delay comes
// before them.
const Bytes end_of_track = {255, 47, 0};

// Adds no END of its own, so a test can pass a body that breaks off in the middle of a command.
Bytes song(const Bytes& body) {
  Bytes b(4 + body.size());
  std::memcpy(b.data(), "CBMF", 4);
  std::copy(body.begin(), body.end(), b.begin() + 4);
  return b;
}

Bytes patch_of(const uint8_t* p) { return Bytes(p, p + FM_PATCH_BYTES); }

Bytes cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class BamToMidi : public TempDirTest {
 protected:
  // Converts the BAM bytes through files, as the music backend does.
  Bytes convert(const Bytes& bam) {
    write_file("s.bam", bam);
    EXPECT_TRUE(bam_to_midi("s.bam", "s.mid"));
    return read_file("s.mid");
  }
  // The events after the tempo event (end of track included), once the
  // header, the track header and its length are checked.
  Bytes events(const Bytes& bam) {
    Bytes midi = convert(bam);
    const Bytes head = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 37, 'M', 'T', 'r', 'k'};
    // The iterators below reach 29 bytes in: 14 of file header, 8 of track header and 7 of tempo.
    // A shorter file must leave here, since the EXPECT checks would not stop the method.
    if (midi.size() < 22 + tempo.size()) {
      ADD_FAILURE() << "MIDI file of " << midi.size() << " bytes";
      return {};
    }
    EXPECT_EQ(Bytes(midi.begin(), midi.begin() + 18), head);
    // MIDI stores the track length high byte first, and it counts what follows the 22 header
    // bytes.
    uint32_t length = static_cast<uint32_t>(midi[18] << 24 | midi[19] << 16 | midi[20] << 8 | midi[21]);
    EXPECT_EQ(length, midi.size() - 22);
    EXPECT_EQ(Bytes(midi.begin() + 22, midi.begin() + 29), tempo);
    return Bytes(midi.begin() + 29, midi.end());
  }
};

TEST_F(BamToMidi, SongOfOnlyAnEndGivesTempoAndEndOfTrack) {
  Bytes midi = convert(song({END}));
  // The track length 11 is 7 bytes of tempo plus 4 for the end of track with its delta time.
  Bytes expected = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 37, 'M', 'T', 'r', 'k', 0, 0, 0, 11};
  expected = cat(cat(expected, tempo), {0, 255, 47, 0});
  EXPECT_EQ(midi, expected);
}

TEST_F(BamToMidi, CommandsGiveTheirEventsAndDeltaTimes) {
  const uint8_t* violin = fm_program_patches[40];
  // Delays add up until an event is written, so commands that write nothing keep them pending: 4
  // from DELAY4 and 8 from DELAY4 + 1 come out as one delta time of 12. From 128 up a delta time
  // takes more bytes, 7 bits in each: 1024 ticks is 8 * 128 + 0, written as 136, 0. A note number
  // keeps its low 7 bits, so 200 becomes 72.
  const struct {
    const char* what;
    Bytes body;
    Bytes events;
  } cases[] = {
      {"magic only", {}, {0, 255, 47, 0}},
      {"delay 4 before a note", {DELAY4, NOTE_ON, 60, END}, {4, 144, 60, 96, 0, 255, 47, 0}},
      {"two delays of 512", {DELAY512, DELAY512, NOTE_ON, 60, END}, {136, 0, 144, 60, 96, 0, 255, 47, 0}},
      {"note off repeats the channel's note",
       {NOTE_ON + 3, 60, DELAY4 + 2, NOTE_OFF + 3, END},
       {0, 147, 60, 96, 12, 131, 60, 64, 0, 255, 47, 0}},
      {"note off before any note", {NOTE_OFF + 1, END}, {0, 129, 0, 64, 0, 255, 47, 0}},
      {"note kept to 7 bits", {NOTE_ON, 200, END}, {0, 144, 72, 96, 0, 255, 47, 0}},
      {"delay before the end", {DELAY4, END}, {4, 255, 47, 0}},
      {"label of channel 0 writes a controller", {DELAY4, LABEL, DELAY4, END}, {4, 176, 111, 127, 4, 255, 47, 0}},
      {"label of channel 3 keeps the delay", {DELAY4, LABEL + 3, DELAY4 + 1, END}, {12, 255, 47, 0}},
      {"ignored command", {DELAY4, IGNORED + 5, DELAY4 + 1, END}, {12, 255, 47, 0}},
      {"nothing after the end", {END, NOTE_ON, 60, END}, {0, 255, 47, 0}},
      {"the file's last byte is not run", {NOTE_ON, 60, NOTE_OFF}, {0, 144, 60, 96, 0, 255, 47, 0}},
      {"truncated note", {DELAY4, NOTE_ON}, {4, 255, 47, 0}},
      {"instrument", cat(cat({INSTRUMENT + 2}, patch_of(fm_program_patches[5])), {END}),
       {0, 194, 5, 0, 255, 47, 0}},
      {"truncated instrument reads zeros", cat({DELAY4, INSTRUMENT}, Bytes(violin, violin + 5)),
       {4, 192, 0, 0, 255, 47, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(events(song(c.body)), c.events) << c.what;
}

TEST_F(BamToMidi, CountedJumpPlaysTheSectionThreeTimes) {
  // The byte right after the label (a delay) is heard only the first time.
  Bytes body = {LABEL + 1, DELAY4, NOTE_ON + 1, 60, DELAY4, NOTE_OFF + 1, JUMP + 1, 2, END, END};
  // Starts without its delta time, because that differs: 4 on the first pass, and 0 on the two
  // repeats, which resume after the delay that follows the label.
  Bytes pass = {145, 60, 96, 4, 129, 60, 64};
  Bytes expected = cat(cat(cat(cat(cat({4}, pass), {0}), pass), {0}), pass);
  EXPECT_EQ(events(song(body)), cat(expected, {0, 255, 47, 0}));
}

TEST_F(BamToMidi, JumpsThatDoNotRepeat) {
  // In each case the jump has no effect and playing goes on behind its count byte, so the note is
  // heard once. IGNORED fills the place after the label.
  const struct {
    const char* what;
    Bytes body;
  } cases[] = {
      {"no label on the channel", {LABEL + 2, IGNORED, JUMP + 1, 2, NOTE_ON, 60, END, END}},
      {"count 0", {LABEL + 1, IGNORED, JUMP + 1, 0, NOTE_ON, 60, END, END}},
      {"count 254", {LABEL + 1, IGNORED, JUMP + 1, 254, NOTE_ON, 60, END, END}},
  };
  for (const auto& c : cases) EXPECT_EQ(events(song(c.body)), Bytes({0, 144, 60, 96, 0, 255, 47, 0})) << c.what;
}

TEST_F(BamToMidi, CallRunsTheLabelUntilReturnThenGoesOnPastOneByte) {
  // The first RETURN is met outside a call and does nothing. Count 255 makes the jump a call: note
  // 64 plays again, RETURN leads back, and the DELAY4 behind the count is skipped, which is why
  // note 50 has delta time 0.
  Bytes body = {LABEL + 2, DELAY4,   NOTE_ON + 2, 64, RETURN,  NOTE_OFF + 2,
                JUMP + 2,  255,      DELAY4,      NOTE_ON, 50, END, END};
  EXPECT_EQ(events(song(body)), Bytes({4, 146, 64, 96, 0, 130, 64, 64, 0, 146, 64, 96, 0, 144, 50, 96, 0, 255, 47, 0}));
}

TEST_F(BamToMidi, EndlessLoopsAreCutIntoABoundedValidFile) {
  // Two jumps on one channel share its counter, so each restarts the other.
  const Bytes notes = {LABEL + 1, DELAY4, NOTE_ON + 1, 60, NOTE_OFF + 1, JUMP + 1, 1, JUMP + 1, 1, END, END};
  // Each repeat adds 2048 ticks and writes no event, so the track does not grow while the loop
  // runs. 131072 repeats would make 268435456 ticks, one more than a four-byte delta time can
  // hold.
  const Bytes delays = {LABEL + 1, DELAY4, DELAY512, DELAY512, DELAY512, DELAY512, JUMP + 1, 1, JUMP + 1, 1, END, END};
  for (const Bytes& body : {notes, delays}) {
    LogCapture log;
    Bytes ev = events(song(body));
    // events returns an empty vector when the output is too short, and end() - 3 would then be out
    // of range.
    ASSERT_GE(ev.size(), 4u);
    EXPECT_LE(ev.size(), BAM_MAX_TRACK_BYTES + 16);
    EXPECT_EQ(Bytes(ev.end() - 3, ev.end()), end_of_track);
    EXPECT_TRUE(log.contains("bam_to_midi: s.bam plays past the length limit, cut"));
  }
  // The delays alone run past the longest delta time, which is kept at its limit.
  EXPECT_EQ(events(song(delays)), Bytes({0xFF, 0xFF, 0xFF, 0x7F, 255, 47, 0}));
}

TEST_F(BamToMidi, DamagedOrMissingInputGivesNoFileAndALogLine) {
  Bytes long_song = song({END});
  // The magic is good and the added bytes are 0, which is END, so the length is the one reason
  // left to refuse this song.
  long_song.resize(BAM_MAX_FILE_BYTES + 1);
  const struct {
    const char* what;
    Bytes bam;  // empty: no BAM file
    const char* log;
  } cases[] = {
      {"bad magic", {'C', 'B', 'M', 'X', END}, "bam_to_midi: s.bam is not a BAM song"},
      {"shorter than the magic", {'C', 'B'}, "bam_to_midi: s.bam is not a BAM song"},
      {"missing", {}, "bam_to_midi: cannot read s.bam"},
      {"too long", long_song, "bam_to_midi: s.bam is too long for a song"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    std::remove("s.bam");
    if (!c.bam.empty()) write_file("s.bam", c.bam);
    // An old output is put in place first, so the check below shows that a failed conversion also
    // removes what was there.
    write_file("s.mid", {1, 2, 3});
    EXPECT_FALSE(bam_to_midi("s.bam", "s.mid")) << c.what;
    EXPECT_FALSE(file_present("s.mid")) << c.what;
    EXPECT_TRUE(log.contains(c.log)) << c.what;
  }
}

TEST_F(BamToMidi, OutputNamesAndAnOutputThatCannotBeCreated) {
  write_file("s.bam", song({END}));
  EXPECT_TRUE(bam_to_midi("s.bam", "", 1));
  // An empty output name gives the input name with .mid added. The 33 bytes are 22 of headers, 7
  // of tempo and 4 of end of track.
  EXPECT_EQ(read_file("s.bam.mid").size(), 33u);

  // A folder that already has the output's name makes creating the file fail.
  ASSERT_EQ(plat_makedir("folder.mid"), 0);
  LogCapture log;
  EXPECT_FALSE(bam_to_midi("s.bam", "folder.mid"));
  EXPECT_TRUE(log.contains("bam_to_midi: cannot create folder.mid"));
}

TEST(FmPatchToProgram, TablesAndTheirLookupOrder) {
  auto program = [](const Bytes& p) { return fm_patch_to_program(p.data()); };
  EXPECT_EQ(program({33, 49, 79, 128, 242, 114, 82, 115, 0, 0, 6}), 0);
  // This patch and the next differ but both give program 1. The main table yields its own index
  // and so can supply just one of them; the other must come from the extra table.
  EXPECT_EQ(program({1, 1, 75, 131, 242, 146, 80, 118, 0, 0, 6}), 1);
  EXPECT_EQ(program({2, 1, 80, 14, 241, 210, 80, 118, 0, 0, 6}), 1);
  EXPECT_EQ(program({44, 161, 212, 11, 249, 192, 255, 255, 0, 0, 0}), 18);
  EXPECT_EQ(program({33, 49, 79, 128, 242, 114, 82, 115, 0, 0, 7}), 0);  // in neither table
  const uint8_t first_programs[16] = {1, 0, 1, 4, 5, 2, 4, 3, 16, 17, 18, 20, 19, 20, 19, 21};
  EXPECT_EQ(std::memcmp(fm_extra_programs, first_programs, 16), 0);
  // No entry is hidden by an equal one before it, so every program is reachable.
  for (int p = 0; p < 128; ++p) EXPECT_EQ(program(patch_of(fm_program_patches[p])), p) << "program " << p;
  // An extra patch equal to one in the main table would be answered by whichever table is searched
  // first, so this also demands that the two tables do not contradict each other.
  for (int k = 0; k < 128; ++k) {
    EXPECT_EQ(program(patch_of(fm_extra_patches[k])), fm_extra_programs[k]) << "extra " << k;
    EXPECT_LT(fm_extra_programs[k], 128);
  }
}

}  // namespace
