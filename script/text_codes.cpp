#include "script/text_codes.h"

#include <climits>
#include <string>

#include "script/script_args.h"
#include "data/util.h"
#include "game/world/party.h"
#include "script/script_services.h"

// The replacement of a valid code with letter and number n; the code itself
// when the letter or number has no meaning.
static std::string code_replacement(char letter, int n, const std::string& code) {
  auto name_in = [](int slot) { return slot >= 0 && slot < PARTY_SLOTS ? hero_names[slot] : std::string(); };
  switch (letter) {
    case 'H': return n == INT_MAX ? std::string() : name_in(find_party_slot(n + 1, 0, 40, 1));
    case 'P':
      if (n >= 40) return code;
      return party_slots[n] != 0 ? hero_names[n] : std::string();
    case 'C': return name_in(rank_to_slot(n));
    case 'V': return n < 4096 ? std::to_string(script_globals[n]) : code;
    case 'S':
      if (check_script_arg(n, 0, 31, "string ID", "${S#} text box insert", false)) return plotstrings[n].text;
      return std::string();
    default: return code;
  }
}

void embed_text_codes(std::string& text, int maxlen) {
  // Built up in one pass, so that codes that insert long texts stay linear, and
  // stopped once past maxlen, where the rest would be cut anyway.
  const size_t limit = maxlen >= 1 ? static_cast<size_t>(maxlen) : std::string::npos;
  std::string out;
  size_t pos = 0;
  while (pos < text.size() && out.size() < limit) {
    size_t p = text.find("${", pos);
    size_t q = p == std::string::npos ? p : text.find('}', p + 4);
    if (q == std::string::npos) break;
    char letter = text[p + 2];
    std::string digits = text.substr(p + 3, q - p - 3);
    int n = parseintdefault(digits, 0);
    bool zeros = digits.find_first_not_of('0') == std::string::npos;
    out.append(text, pos, p - pos);
    pos = q + 1;
    if ((n == 0 && !zeros) || n < 0) {
      out.append(text, p, q + 1 - p);
      continue;
    }
    char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    out += code_replacement(upper, n, text.substr(p, q - p + 1));
  }
  if (pos < text.size()) out.append(text, pos, std::string::npos);
  text = std::move(out);
  if (text.size() > limit) text.resize(limit);
}
