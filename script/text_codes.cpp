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
  size_t pos = 0;
  while (pos + 1 < text.size()) {
    size_t p = text.find("${", pos);
    if (p == std::string::npos) break;
    size_t q = text.find('}', p + 4);
    if (q == std::string::npos) break;
    char letter = text[p + 2];
    std::string digits = text.substr(p + 3, q - p - 3);
    int n = parseintdefault(digits, 0);
    bool zeros = digits.find_first_not_of('0') == std::string::npos;
    if ((n == 0 && !zeros) || n < 0) {
      pos = q + 1;
      continue;
    }
    char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    std::string replacement = code_replacement(upper, n, text.substr(p, q - p + 1));
    text = text.substr(0, p) + replacement + text.substr(q + 1);
    pos = p + replacement.size();
  }
  if (maxlen >= 1 && text.size() > static_cast<size_t>(maxlen)) text.resize(maxlen);
}
