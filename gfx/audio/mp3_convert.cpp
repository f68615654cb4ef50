// MP3 to WAV to Ogg Vorbis through the outside tools "madplay" and "oggenc"
// (or "oggenc2"), each run with its own argument vector and waited for.
#include <vector>

#include "data/debug_log.h"
#include "data/temp_folder.h"
#include "gfx/audio/audio.h"
#include "platform/platform.h"

namespace {

struct Tool {
  std::vector<const char*> names;  // tried in order; the first is the one logs name
  bool searched = false;
  std::string path;
  bool missing_logged = false;
};
Tool unsearched(std::vector<const char*> names) {
  Tool tool;
  tool.names = std::move(names);
  return tool;
}
Tool madplay = unsearched({"madplay"}), oggenc = unsearched({"oggenc", "oggenc2"});

const std::string& found(Tool& tool) {
  if (!tool.searched) {
    tool.searched = true;
    for (const char* name : tool.names) {
      tool.path = find_outside_tool(plat_program_folder(), name);
      if (!tool.path.empty()) break;
    }
  }
  return tool.path;
}

// A file name as a tool's operand: one that begins with "-" would read as an option.
std::string operand(const std::string& file) { return !file.empty() && file[0] == '-' ? "./" + file : file; }

// One conversion: the input must exist and the tool be found (a missing tool
// is said once per run: every later conversion would say the same); the tool
// runs and the output must exist afterwards. Each problem is one line that
// begins with the conversion's name.
void convert(const std::string& name, Tool& tool, const std::string& input, const std::vector<std::string>& args,
             const std::string& output, const std::string& no_output) {
  if (!plat_is_file(input)) {
    debug(name + ": " + input + " does not exist");
  } else if (found(tool).empty()) {
    if (!tool.missing_logged) debug(name + ": failed to find " + tool.names[0]);
    tool.missing_logged = true;
  } else {
    plat_run_program(found(tool), args);
    if (!plat_is_file(output)) debug(name + ": " + no_output);
  }
}

}  // namespace

std::string find_outside_tool(const std::string& program_folder, const std::string& name) {
  if (!program_folder.empty()) {
    for (const std::string& folder : {plat_path_join(program_folder, "support"), program_folder}) {
      std::string path = plat_path_join(folder, name);
      if (plat_is_executable(path)) return path;
    }
  }
  return plat_find_on_path(name);
}

void audio_tools_forget() {
  madplay = unsearched({"madplay"});
  oggenc = unsearched({"oggenc", "oggenc2"});
}

std::string find_madplay() { return found(madplay); }
std::string find_oggenc() { return found(oggenc); }
bool can_encode_ogg() { return !find_oggenc().empty(); }
bool can_convert_mp3() { return !find_madplay().empty() && can_encode_ogg(); }

void mp3_to_wav(const std::string& mp3_file, const std::string& wav_file) {
  convert("mp3_to_wav", madplay, mp3_file, {"-o", "wave:" + wav_file, operand(mp3_file)}, wav_file,
          "failed to create " + wav_file);
}

void wav_to_ogg(const std::string& wav_file, const std::string& ogg_file, int quality) {
  convert("wav_to_ogg", oggenc, wav_file, {"-q", std::to_string(quality), "-o", operand(ogg_file), operand(wav_file)},
          ogg_file, ogg_file + " does not exist");
}

void mp3_to_ogg(const std::string& mp3_file, const std::string& ogg_file, int quality) {
  if (temp_folder.empty()) {
    debug("mp3_to_ogg: no temporary folder for the WAV file of " + mp3_file);
    return;
  }
  std::string wav = plat_path_join(temp_folder, "temp." + std::to_string(temp_random_below(100000)) + ".wav");
  mp3_to_wav(mp3_file, wav);
  wav_to_ogg(wav, ogg_file, quality);
  plat_remove_file(wav);
}
