// The BAM byte code read command by command into one MIDI track.
#include "gfx/audio/bam2mid.h"

#include <cstdint>
#include <cstring>

#include "data/debug_log.h"
#include "data/file_prims.h"
#include "platform/platform.h"

namespace {

constexpr size_t NO_POSITION = SIZE_MAX;
// The largest delta a MIDI variable-length quantity holds (four bytes).
constexpr int64_t MAX_DELTA = 0x0FFFFFFF;

const uint8_t midi_head[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 37, 'M', 'T', 'r', 'k', 0, 0, 0, 0};

struct MidiTrack {
  std::vector<uint8_t>& out;
  int64_t pending_delay = 0;

  // The pending delay as the event's delta time, then the event's bytes.
  void event(std::initializer_list<uint8_t> bytes) {
    uint32_t delta = static_cast<uint32_t>(pending_delay < MAX_DELTA ? pending_delay : MAX_DELTA);
    pending_delay = 0;
    uint8_t vlq[4];
    int n = 0;
    do {
      vlq[n++] = static_cast<uint8_t>(delta & 127);
      delta >>= 7;
    } while (delta != 0);
    while (n > 1) out.push_back(vlq[--n] | 128);
    out.push_back(vlq[0]);
    out.insert(out.end(), bytes);
  }
};

// One song read from memory; bytes past the end read as 0, as from a file.
struct BamReader {
  const std::vector<uint8_t>& bam;
  size_t pos = 4;  // 0-based index of the next byte, after the magic

  int next() {
    int b = pos < bam.size() ? bam[pos] : 0;
    ++pos;
    return b;
  }
  // The byte just read was there and was not the file's last.
  bool more() const { return pos < bam.size(); }
};

}  // namespace

bool bam_to_midi_bytes(const std::vector<uint8_t>& bam, std::vector<uint8_t>& midi, const std::string& name,
                       long max_commands) {
  midi.clear();
  if (bam.size() < 4 || std::memcmp(bam.data(), "CBMF", 4) != 0) return false;
  midi.assign(std::begin(midi_head), std::end(midi_head));
  const size_t track_start = midi.size();
  MidiTrack track{midi};
  track.event({255, 81, 3, 7, 161, 32});

  uint8_t last_note[16] = {};
  size_t label[16];
  int repeat[16];
  for (int c = 0; c < 16; ++c) label[c] = NO_POSITION, repeat[c] = -1;
  size_t return_pos = NO_POSITION;
  BamReader in{bam};
  long commands = 0;
  bool ended = false;
  int b = in.next();
  while (in.more() && !ended) {
    if (++commands > max_commands || midi.size() - track_start > BAM_MAX_TRACK_BYTES) {
      debug("bam_to_midi: " + name + " plays past the length limit, cut");
      break;
    }
    const int c = b & 15;
    switch (b >> 4) {
      case 0:
        ended = true;
        break;
      case 1: {
        // A MIDI data byte has 7 bits; a higher one would read as a status byte.
        uint8_t note = static_cast<uint8_t>(in.next() & 127);
        track.event({static_cast<uint8_t>(144 + c), note, 96});
        last_note[c] = note;
        break;
      }
      case 2:
        track.event({static_cast<uint8_t>(128 + c), last_note[c], 64});
        break;
      case 3: {
        uint8_t patch[FM_PATCH_BYTES];
        for (uint8_t& p : patch) p = static_cast<uint8_t>(in.next());
        track.event({static_cast<uint8_t>(192 + c), static_cast<uint8_t>(fm_patch_to_program(patch))});
        break;
      }
      case 4:
        break;
      case 5:
        if (c == 0) track.event({176, 111, 127});
        // A jump resumes one byte past the byte after the label command.
        label[c] = in.pos + 1;
        break;
      case 6: {
        int count = in.next();
        if (label[c] == NO_POSITION) break;
        if (count == 255) {
          if (return_pos == NO_POSITION) {
            return_pos = in.pos + 1;
            in.pos = label[c];
          }
        } else if (count != 254) {
          if (repeat[c] == -1) repeat[c] = count;
          if (repeat[c] == 0) {
            repeat[c] = -1;
          } else {
            --repeat[c];
            in.pos = label[c];
          }
        }
        break;
      }
      case 7:
        if (return_pos != NO_POSITION) {
          in.pos = return_pos;
          return_pos = NO_POSITION;
        }
        break;
      default:
        track.pending_delay += 4 * (b - 127);
        break;
    }
    if (!ended) b = in.next();
  }
  track.event({255, 47, 0});
  uint32_t length = static_cast<uint32_t>(midi.size() - track_start);
  for (int i = 0; i < 4; ++i) midi[track_start - 4 + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
  return true;
}

bool bam_to_midi(const std::string& bam_file, const std::string& midi_file, int) {
  const std::string out_name = midi_file.empty() ? bam_file + ".mid" : midi_file;
  // Read before the old output goes, so that a caller naming one file twice
  // loses nothing but the conversion.
  std::string text;
  bool read = plat_read_file(bam_file, text, BAM_MAX_FILE_BYTES + 1);
  plat_remove_file(out_name);
  if (!read) {
    debug("bam_to_midi: cannot read " + bam_file);
    return false;
  }
  if (text.size() > BAM_MAX_FILE_BYTES) {
    debug("bam_to_midi: " + bam_file + " is too long for a song");
    return false;
  }
  std::vector<uint8_t> midi;
  if (!bam_to_midi_bytes(std::vector<uint8_t>(text.begin(), text.end()), midi, bam_file)) {
    debug("bam_to_midi: " + bam_file + " is not a BAM song");
    return false;
  }
  FileHandle out(out_name, FILE_WRITE);
  if (!out.is_open()) {
    debug("bam_to_midi: cannot create " + out_name);
    return false;
  }
  if (!out.write(midi.data(), midi.size())) {
    out.close();
    plat_remove_file(out_name);
    debug("bam_to_midi: cannot write " + out_name);
    return false;
  }
  return true;
}
