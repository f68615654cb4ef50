// Song and sound-effect files of the game, and formats by file name.
#include <cstring>

#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/util.h"
#include "gfx/audio/audio.h"
#include "platform/platform.h"

namespace {

// Songs prefer MP3 to Ogg, sound effects Ogg to MP3.
const char* const song_extensions[] = {".mp3", ".ogg", ".mod", ".xm", ".s3m", ".it", ".mid", ".bam"};
const char* const sfx_extensions[] = {".ogg", ".mp3", ".wav"};

struct FormatName {
  const char* extension;
  int format;
};
// Lower case and without the dot, because song_format lowers the file's extension before
// comparing.
const FormatName format_names[] = {{"bam", FORMAT_BAM}, {"mid", FORMAT_MIDI}, {"xm", FORMAT_XM},
                                   {"it", FORMAT_IT},   {"wav", FORMAT_WAV},  {"ogg", FORMAT_OGG},
                                   {"mp3", FORMAT_MP3}, {"s3m", FORMAT_S3M},  {"mod", FORMAT_MOD}};

// The decimal text of its own value: "0" or digits without a leading zero
// (short enough to be an int).
bool is_plain_number(const std::string& text) {
  // Nine digits give at most 999999999, which fits a 32-bit int. "0" and "12" pass this test, "07"
  // and the empty text do not.
  if (text.empty() || text.size() > 9 || (text[0] == '0' && text.size() > 1)) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The order of the extensions decides: when files with several of them exist, the earliest in the
// array wins. Without a working folder nothing is found.
std::string first_working_file(const std::string& base, const char* const* extensions, size_t count) {
  if (working_folder.empty()) return "";
  for (size_t i = 0; i < count; ++i) {
    std::string file = working_lump(base + extensions[i]);
    if (plat_is_file(file)) return file;
  }
  return "";
}

}  // namespace

int song_format(const std::string& file) {
  // Folders and empty names give 0 quietly, before the table search could log them as unknown
  // formats.
  if (file.empty() || file.back() == '\\' || file.back() == '/' || plat_is_dir(file)) return 0;
  std::string extension = plat_lower(fileextension(file));
  // A numeric extension, as in "name.12", marks a BAM song; find_song_file falls back to such
  // names.
  if (is_plain_number(extension)) return FORMAT_BAM;
  for (const FormatName& f : format_names)
    if (extension == f.extension) return f.format;
  debug("unknown format: " + file + " - " + extension);
  return 0;
}

std::string find_song_file(int n) {
  if (n < 0) return "";
  std::string number = std::to_string(n);
  std::string file = first_working_file("song" + number, song_extensions, std::size(song_extensions));
  // A song file in the working folder wins. Only when there is none, and a game prefix is set, is
  // song 5 looked for through game_lump(".5").
  if (!file.empty() || game_prefix.empty()) return file;
  std::string old = game_lump("." + number);
  return plat_is_file(old) ? old : "";
}

void play_song_number(int n) {
  std::string file = find_song_file(n);
  if (!file.empty()) song_play(file);
}

std::string find_sfx_file(int n) {
  if (n < 0) return "";
  return first_working_file("sfx" + std::to_string(n), sfx_extensions, std::size(sfx_extensions));
}

bool file_is_wav(const std::string& file) {
  std::string head;
  // Twelve bytes cover "RIFF" at 0 to 3, a size at 4 to 7 that is not checked, and "WAVE" at 8 to
  // 11. A shorter file is not WAV, whatever its extension.
  if (!plat_read_file(file, head, 12) || head.size() < 12) return false;
  return head.compare(0, 4, "RIFF") == 0 && head.compare(8, 4, "WAVE") == 0;
}
