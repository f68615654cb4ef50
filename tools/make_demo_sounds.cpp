// The demo's songs and sound effects: tools/demo/song<n>.txt become BAM songs
// "song<n>.bam", tools/demo/sfx<n>.txt WAV files "sfx<n>.wav", for n = 0, 1, ...
// while the source exists.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/audio/bam2mid.h"
#include "platform/platform.h"
#include "tools/make_demo.h"

namespace {

struct SongEvent {
  int step;
  int order;  // at one step: note ends (0) before note starts (1)
  int channel;
  int note;
};

// "C4" is middle C (60); "#" after the letter raises it, "b" lowers it. -1 when not a note.
int note_number(const std::string& name) {
  static const int semitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
  int n = semitone[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#' || name[i] == 'b') n += name[i++] == '#' ? 1 : -1;
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return -1;
  n += 12 * (name[i] - '0' + 1);
  return n >= 0 && n <= 127 ? n : -1;
}

// A delay of so many units of 4 ticks, in delay commands of at most 128 units.
void put_delay(std::vector<unsigned char>& bam, int units) {
  while (units > 0) {
    int k = std::min(units, 128);
    bam.push_back(static_cast<unsigned char>(127 + k));
    units -= k;
  }
}

// "tempo UNITS" (units of 4 ticks per step), "voice CHANNEL PROGRAM" and
// "part CHANNEL NOTE:STEPS ..." lines ("r" is a rest) into BAM bytes.
bool make_song(const std::string& path, std::vector<unsigned char>& bam) {
  std::vector<std::string> lines;
  if (!read_lines(path, lines)) return false;
  int tempo = 0;
  std::vector<std::pair<int, int>> voices;
  std::vector<SongEvent> events;
  int part_end[16] = {};
  for (const std::string& l : lines) {
    std::istringstream in(l);
    std::string key;
    int channel = -1;
    in >> key;
    if (key == "tempo") {
      if (!(in >> tempo) || tempo < 1) return false;
      continue;
    }
    if (!(in >> channel) || channel < 0 || channel > 15) return false;
    if (key == "voice") {
      int program = -1;
      if (!(in >> program) || program < 0 || program > 127) return false;
      // The patch the converter reads back as this very program.
      if (fm_patch_to_program(fm_program_patches[program]) != program) return false;
      voices.push_back({channel, program});
    } else if (key == "part") {
      std::string token;
      while (in >> token) {
        size_t colon = token.find(':');
        if (colon == std::string::npos) return false;
        int steps = std::atoi(token.c_str() + colon + 1);
        std::string name = token.substr(0, colon);
        int note = name == "r" ? -1 : note_number(name);
        if (steps < 1 || (note < 0 && name != "r")) return false;
        if (note >= 0) {
          events.push_back({part_end[channel], 1, channel, note});
          events.push_back({part_end[channel] + steps, 0, channel, note});
        }
        part_end[channel] += steps;
      }
    } else {
      return false;
    }
  }
  if (tempo == 0 || voices.empty() || events.empty()) return false;
  std::stable_sort(events.begin(), events.end(),
                   [](const SongEvent& a, const SongEvent& b) { return a.step != b.step ? a.step < b.step : a.order < b.order; });
  bam = {'C', 'B', 'M', 'F'};
  for (const auto& [channel, program] : voices) {
    bam.push_back(static_cast<unsigned char>(48 + channel));
    bam.insert(bam.end(), fm_program_patches[program], fm_program_patches[program] + FM_PATCH_BYTES);
  }
  int now = 0;
  for (const SongEvent& e : events) {
    put_delay(bam, (e.step - now) * tempo);
    now = e.step;
    if (e.order == 1) {
      bam.push_back(static_cast<unsigned char>(16 + e.channel));
      bam.push_back(static_cast<unsigned char>(e.note));
    } else {
      bam.push_back(static_cast<unsigned char>(32 + e.channel));
    }
  }
  // The rests at the end of the longest part keep the loop in time.
  put_delay(bam, (*std::max_element(std::begin(part_end), std::end(part_end)) - now) * tempo);
  bam.push_back(0);
  return true;
}

void put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// "rate HZ" and "tone HZ MILLISECONDS VOLUME" lines (square waves one after
// another, each fading out, volume 0 to 100) into a mono 16-bit WAV file.
bool make_sound_effect(const std::string& path, std::vector<unsigned char>& wav) {
  std::vector<std::string> lines;
  if (!read_lines(path, lines)) return false;
  int rate = 0;
  std::vector<int16_t> samples;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    std::string key;
    in >> key;
    int hz = 0, ms = 0, volume = 0;
    if (key == "rate" && in >> rate && rate >= 8000 && rate <= 48000) continue;
    if (key != "tone" || rate == 0 || !(in >> hz >> ms >> volume) || hz < 20 || ms < 1 || volume < 0 || volume > 100)
      return false;
    int count = rate * ms / 1000, half_period = std::max(1, rate / (2 * hz));
    for (int i = 0; i < count; ++i) {
      double level = 327.67 * volume * (count - i) / count;
      samples.push_back(static_cast<int16_t>((i / half_period) % 2 ? -level : level));
    }
  }
  if (samples.empty()) return false;
  const uint32_t data_bytes = static_cast<uint32_t>(2 * samples.size());
  wav.clear();
  for (char c : std::string("RIFF")) wav.push_back(static_cast<unsigned char>(c));
  put32(wav, 36 + data_bytes);
  for (char c : std::string("WAVEfmt ")) wav.push_back(static_cast<unsigned char>(c));
  put32(wav, 16);
  wav.insert(wav.end(), {1, 0, 1, 0});  // PCM, mono
  put32(wav, static_cast<uint32_t>(rate));
  put32(wav, static_cast<uint32_t>(2 * rate));
  wav.insert(wav.end(), {2, 0, 16, 0});  // 2 bytes a sample, 16 bits
  for (char c : std::string("data")) wav.push_back(static_cast<unsigned char>(c));
  put32(wav, data_bytes);
  for (int16_t s : samples) {
    wav.push_back(static_cast<unsigned char>(s & 0xFF));
    wav.push_back(static_cast<unsigned char>((s >> 8) & 0xFF));
  }
  return true;
}

}  // namespace

bool make_demo_sounds(Demo& d) {
  struct Kind {
    const char* name;
    const char* extension;
    bool (*make)(const std::string&, std::vector<unsigned char>&);
  };
  for (const Kind& kind : {Kind{"song", ".bam", make_song}, Kind{"sfx", ".wav", make_sound_effect}}) {
    for (int n = 0;; ++n) {
      std::string base = kind.name + std::to_string(n);
      std::string source = plat_path_join(d.src, base + ".txt");
      if (!plat_is_file(source)) break;
      std::vector<unsigned char> bytes;
      if (!kind.make(source, bytes)) {
        std::fprintf(stderr, "make_demo: bad sound source %s\n", source.c_str());
        return false;
      }
      if (!write_demo_lump(d, base + kind.extension, bytes)) return false;
    }
  }
  return true;
}
