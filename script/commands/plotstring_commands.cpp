// The plot string commands: filling, editing, comparing and showing the 32
// strings scripts own.
#include "script/commands/command_families.h"
#include "script/commands/plotstring_commands.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "data/debug_log.h"
#include "data/general_data.h"
#include "data/map_lumps.h"
#include "data/names.h"
#include "data/textbox.h"
#include "data/util.h"
#include "game/world/party.h"
#include "script/script_args.h"
#include "script/script_services.h"
#include "script/text_codes.h"

namespace {

constexpr size_t PLOTSTRING_MAX_BYTES = 65536;  // growing commands stop here
constexpr int LAST_GLOBAL_STRING = 160;

bool length_bound_reported = false;

int arg(int k) { return command_args[k]; }
std::string& text_of(int s) { return plotstrings[s].text; }
int length_of(int s) { return static_cast<int>(text_of(s).size()); }

// Every text a command stores goes through here: a script that keeps growing a
// string is cut at the bound, and told so once, not at every command.
void report_bound(int s) {
  if (!length_bound_reported)
    debug("plot string commands: plot string " + std::to_string(s) + " cut to " +
          std::to_string(PLOTSTRING_MAX_BYTES) + " bytes");
  length_bound_reported = true;
}

void store(int s, std::string text) {
  if (text.size() > PLOTSTRING_MAX_BYTES) {
    text.resize(PLOTSTRING_MAX_BYTES);
    report_bound(s);
  }
  text_of(s) = std::move(text);
}

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// An optionally "-"-led run of digits after trimming; the default for any other
// text and for a number past the 32-bit range.
int number_from(const std::string& text, int default_value) {
  const std::string t = trimmed(text);
  size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
  if (i == t.size()) return default_value;
  int64_t value = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return default_value;
    value = value * 10 + (t[i] - '0');
    if (value > int64_t{INT32_MAX} + 1) return default_value;
  }
  if (t[0] == '-') value = -value;
  if (value > INT32_MAX) return default_value;
  return static_cast<int>(value);
}

// Newlines and NULs would split or cut the log line.
std::string escaped_for_log(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\0') out += "\\0";
    else out += c;
  }
  return out;
}

// Two checked ids: both are checked (and reported) before the command decides.
bool valid_pair(int a, int b) {
  const bool first = valid_plotstring_id(a);
  const bool second = valid_plotstring_id(b);
  return first && second;
}

// The filling commands with R 0/1: 1 when the text was set.
void fill_command(int id, int s) {
  const int n = arg(1);
  bool ok = valid_plotstring_id(s);
  std::string text;
  switch (id) {
    case 204:  // getheroname
    case 205:  // setheroname
      ok = valid_hero_party_slot(n) && ok;
      if (!ok) return;
      if (id == 204) store(s, hero_names[n]);
      else hero_names[n] = text_of(s);
      break;
    case 206:  // getitemname
      ok = valid_item_id(n) && ok;
      if (!ok) return;
      store(s, read_item_name(n));
      break;
    case 207:  // getmapname
      if (!ok || n < 0 || n > gen[GEN_LAST_MAP]) return;
      store(s, get_map_name(n));
      break;
    case 208:  // getattackname
      if (!ok || n < 0 || n > gen[GEN_LAST_ATTACK]) return;
      store(s, read_attack_name(n + 1));
      break;
    case 209:  // getglobalstring
      if (!ok || n < 0 || n > LAST_GLOBAL_STRING) return;
      store(s, read_global_string(n, "", 255));
      break;
  }
  script_result = 1;
}

void text_box_line(int s) {
  TextBox box;
  LoadTextBox(box, std::clamp(arg(1), 0, std::max(gen[GEN_LAST_TEXTBOX], 0)));
  std::string text = box.Lines[std::clamp(arg(2), 0, TEXTBOX_LINES - 1)];
  if (arg(3) != -1) embed_text_codes(text, static_cast<int>(PLOTSTRING_MAX_BYTES) + 1);
  store(s, trimmed(text));
}

// The literal at offset of the running script's string table, assigned or appended.
void literal_command(int id) {
  const int s = arg(0);
  if (!check_script_arg(s, 0, 31, "string ID", id == 251 ? "$# = \"...\"" : "$# + \"...\"", true)) return;
  if (current_script_index < 0) return;
  const CachedScript* script = script_instances[current_script_index].script;
  std::string literal;
  if (!script || !script_string_literal(*script, arg(1), literal)) return;
  store(s, id == 251 ? literal : text_of(s) + literal);
}

void edit_command(int id, int s) {
  const int64_t len = length_of(s), pos = arg(1);
  std::string& text = text_of(s);
  switch (id) {
    case 211: text.clear(); break;  // clearstring
    case 212:                       // appendascii
      if (arg(1) < 0 || arg(1) > 255) break;
      if (text.size() >= PLOTSTRING_MAX_BYTES) {
        report_bound(s);
        break;
      }
      text += static_cast<char>(arg(1));
      script_result = length_of(s);
      break;
    case 213:  // appendnumber
      store(s, text + std::to_string(arg(1)));
      script_result = length_of(s);
      break;
    case 216: script_result = length_of(s); break;  // stringlength
    case 217:                                       // deletechar
      if (pos >= 1 && pos <= len) text.erase(static_cast<size_t>(pos - 1), 1);
      break;
    case 218:  // replacechar
      if (arg(2) >= 0 && arg(2) <= 255 && pos >= 1 && pos <= len)
        text[static_cast<size_t>(pos - 1)] = static_cast<char>(arg(2));
      break;
    case 219:  // asciifromstring
      if (pos >= 1 && pos <= len) script_result = static_cast<unsigned char>(text[static_cast<size_t>(pos - 1)]);
      break;
    case 239: {  // trimstring
      if (arg(1) == -1) {
        text = trimmed(text);
        break;
      }
      const int64_t start = arg(1), count = arg(2);
      if (start > len || count < 1) {
        text.clear();
        break;
      }
      const int64_t from = std::max<int64_t>(start, 1) - 1;
      text = text.substr(static_cast<size_t>(from), static_cast<size_t>(std::min(count, len - from)));
      break;
    }
    case 358: script_result = number_from(text, arg(1)); break;  // numberfromstring
    case 232: debug("TRACE: " + escaped_for_log(text)); break;   // trace
    case 220: plotstrings[s].x = arg(1), plotstrings[s].y = arg(2); break;  // positionstring
    case 223:                                                              // stringcolor
      plotstrings[s].colour = std::clamp(arg(1), 0, 255);
      plotstrings[s].background = std::clamp(arg(2), 0, 255);
      break;
    case 224: script_result = plotstrings[s].x; break;  // stringx
    case 225: script_result = plotstrings[s].y; break;  // stringy
    case 221:                                           // setstringbit
      if (arg(1) < 0 || arg(1) > 15) break;
      if (arg(2) != 0) plotstrings[s].flags |= 1 << arg(1);
      else plotstrings[s].flags &= ~(1 << arg(1));
      break;
    case 222:  // getstringbit
      if (arg(1) >= 0 && arg(1) <= 15) script_result = (plotstrings[s].flags >> arg(1)) & 1;
      break;
    case 233:  // getsongname
      if (arg(1) >= 0) store(s, get_song_name(arg(1), false));
      break;
    case 240: text_box_line(s); break;  // stringfromtextbox
    case 241: {  // expandstring: a copy, since the codes may read this very string
      std::string expanded = text;
      embed_text_codes(expanded, static_cast<int>(PLOTSTRING_MAX_BYTES) + 1);  // one past: store reports the cut
      store(s, std::move(expanded));
      break;
    }
  }
}

// The commands of two plot strings.
void pair_command(int id) {
  const int a = arg(0), b = arg(1);
  if (!valid_pair(a, b)) return;
  switch (id) {
    case 214: store(a, text_of(b)); break;  // copystring
    case 215:                               // concatenatestrings
      store(a, text_of(a) + text_of(b));
      script_result = length_of(a);
      break;
    case 229: script_result = text_of(a) == text_of(b) ? -1 : 0; break;  // stringcompare
    case 238: {                                                         // searchstring
      const int64_t start = std::max<int64_t>(1, std::min<int64_t>(arg(2), length_of(a)));
      const size_t at = text_of(a).find(text_of(b), static_cast<size_t>(start - 1));
      script_result = at == std::string::npos ? 0 : static_cast<int>(at) + 1;
      break;
    }
  }
}

}  // namespace

void plotstring_commands_reset() { length_bound_reported = false; }

bool plotstring_commands(int id) {
  switch (id) {
    case 204: case 205: case 206: case 207: case 208: case 209: fill_command(id, arg(0)); return true;
    case 251: case 252: literal_command(id); return true;
    case 214: case 215: case 229: case 238: pair_command(id); return true;
    case 211: case 212: case 213: case 216: case 217: case 218: case 219: case 239: case 358: case 232:
    case 220: case 223: case 224: case 225: case 221: case 222: case 233: case 240: case 241:
      if (valid_plotstring_id(arg(0))) edit_command(id, arg(0));
      return true;
    default: return false;
  }
}
