// "joyset.ini": the joystick thresholds and buttons beside the program.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <sstream>

#include "data/debug_log.h"
#include "data/general_data.h"
#include "data/util.h"
#include "gfx/controls.h"
#include "gfx/timing.h"
#include "platform/platform.h"

static std::string joyset_folder;

void joyset_set_folder(const std::string& folder) { joyset_folder = folder; }

std::string joyset_path() {
  return plat_path_join(joyset_folder.empty() ? plat_program_folder() : joyset_folder, "joyset.ini");
}

static std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

static std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

int joyset_match_key(const std::string& line, const std::string& key, std::string& value) {
  if (line.size() <= key.size() || line[key.size()] != '=') return 0;
  if (upper(line.substr(0, key.size())) != key) return 0;
  value = upper(trim(line.substr(key.size() + 1, 32)));
  return -1;
}

// The most of the file that is read: 100 lines of settings need far less.
static constexpr size_t JOYSET_MAX_BYTES = 1 << 20;

// A decimal number ("-" and digits) held to the int range, so that a huge one is
// clamped rather than wrapped; false when the text is not such a number.
static bool saturated_number(const std::string& text, int& out) {
  size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  const long long cap = static_cast<long long>(INT_MAX) + 1;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = std::min(cap, v * 10 + (text[i] - '0'));
  }
  if (text[0] == '-') v = -v;
  out = static_cast<int>(std::min<long long>(v, INT_MAX));
  return true;
}

void read_joyset() {
  std::string path = joyset_path();
  if (!plat_is_file(path)) return;
  std::string text;
  if (!plat_read_file(path, text, JOYSET_MAX_BYTES)) return;
  std::istringstream in(text);
  static const char* const keys[6] = {"UPTHRESH", "DOWNTHRESH", "LEFTTHRESH", "RIGHTTHRESH", "USEBUTTON", "MENUBUTTON"};
  int values[6] = {};
  bool seen[6] = {};
  // At most 100 lines, each cut to 256 characters: the file is outside input.
  for (int n = 0; n < 100 && in; ++n) {
    std::string line;
    char c;
    while (in.get(c) && c != '\n')
      if (line.size() < 256) line += c;
    if (line.empty() && !in) break;
    for (int k = 0; k < 6; ++k) {
      std::string value;
      if (!joyset_match_key(line, keys[k], value)) continue;
      int number = 0;  // other integer notations ("+5", "&H10") read as 0
      if (!saturated_number(value, number) && !isintstring(value)) {
        debug("read_joyset: bad value for " + std::string(keys[k]) + ": " + value);
        continue;
      }
      values[k] = number;
      seen[k] = true;
    }
  }
  for (bool s : seen)
    if (!s) {
      debug("read_joyset: " + path + " is incomplete; the joystick stays uncalibrated");
      return;
    }
  for (int k = 0; k < 4; ++k) joystick_config[UPTHRESH + k] = values[k];
  // Clamped before the + 2, which would overflow at the ends of the range.
  joystick_config[USEBUTTON] = clampint(values[4], 0, 1) + 2;
  joystick_config[MENUBUTTON] = clampint(values[5], 0, 1) + 2;
  setwait(tick_ms, 0);
  dowait();
  gen[GEN_JOY_CALIBRATED] = 1;
}

bool write_joyset() {
  std::string text = "#Joystick/gamepad configuration\r\n";
  text += "UPTHRESH=" + std::to_string(joystick_config[UPTHRESH]) + "\r\n";
  text += "DOWNTHRESH=" + std::to_string(joystick_config[DOWNTHRESH]) + "\r\n";
  text += "LEFTTHRESH=" + std::to_string(joystick_config[LEFTTHRESH]) + "\r\n";
  text += "RIGHTTHRESH=" + std::to_string(joystick_config[RIGHTTHRESH]) + "\r\n";
  text += "USEBUTTON=" + std::to_string(joystick_config[USEBUTTON] - 2) + "\r\n";
  text += "MENUBUTTON=" + std::to_string(joystick_config[MENUBUTTON] - 2) + "\r\n";
  std::string path = joyset_path();
  int fd = plat_open_write_nofollow(path, true);
  if (fd < 0) {
    debug("write_joyset: cannot write " + path);
    return false;
  }
  bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  if (!ok) debug("write_joyset: could not write all of " + path);
  return ok;
}
