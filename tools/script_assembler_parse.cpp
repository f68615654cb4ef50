// The reader of the assembler's text form: s-expressions with line numbers.
#include <cctype>
#include <climits>

#include "tools/script_assembler_sx.h"

namespace {

// A cursor over the source: read() calls itself for nested lists, and its helpers all advance the
// same pos and line. It holds src by reference, so the source must outlive it.
struct Reader {
  explicit Reader(const std::string& source) : src(source) {}
  const std::string& src;
  size_t pos = 0;
  int line = 1;
  std::string error;

  void skip_space() {
    while (pos < src.size()) {
      char c = src[pos];
      if (c == ';') {
        while (pos < src.size() && src[pos] != '\n') ++pos;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        if (c == '\n') ++line;
        ++pos;
      } else {
        return;
      }
    }
  }

  bool fail(const std::string& what) {
    // Only the first message is kept, with the line reached when the problem was noticed.
    if (error.empty()) error = "line " + std::to_string(line) + ": " + what;
    return false;
  }

  bool read_string(Sx& out) {
    out.kind = Sx::STRING;
    ++pos;
    while (pos < src.size() && src[pos] != '"') {
      char c = src[pos++];
      if (c == '\n') ++line;
      if (c == '\\' && pos < src.size()) {
        char e = src[pos++];
        // Backslash n gives a newline; any other escaped character stands for itself, which is how
        // a quote or backslash gets into a text.
        c = e == 'n' ? '\n' : e;
      }
      out.text += c;
    }
    if (pos >= src.size()) return fail("a text has no closing quote");
    ++pos;
    return true;
  }

  bool read(Sx& out) {
    skip_space();
    // Taken after the skip, so it is the line the form starts on, not where the previous one
    // ended.
    out.line = line;
    if (pos >= src.size()) return fail("the text ends inside a list");
    char c = src[pos];
    if (c == ')') return fail("a \")\" without its \"(\"");
    if (c == '"') return read_string(out);
    if (c == '(') {
      out.kind = Sx::LIST;
      ++pos;
      for (;;) {
        skip_space();
        if (pos >= src.size()) return fail("a list has no closing \")\"");
        if (src[pos] == ')') {
          ++pos;
          return true;
        }
        out.items.emplace_back();
        // The reference stays valid because the nested call grows only its own items, not this
        // list.
        if (!read(out.items.back())) return false;
      }
    }
    out.kind = Sx::ATOM;
    // The delimiter is left unread for the caller, so g5) gives the atom g5 and then closes the
    // list.
    while (pos < src.size() && !std::isspace(static_cast<unsigned char>(src[pos])) && src[pos] != '(' &&
           src[pos] != ')' && src[pos] != '"' && src[pos] != ';')
      out.text += src[pos++];
    return true;
  }
};

}  // namespace

// Forms are appended, so after a failure the vector still holds the earlier ones and the partly
// read last one.
bool sx_parse(const std::string& source, std::vector<Sx>& forms, std::string& error) {
  Reader r{source};
  for (;;) {
    r.skip_space();
    if (r.pos >= source.size()) return true;
    forms.emplace_back();
    if (!r.read(forms.back())) {
      error = r.error;
      return false;
    }
  }
}

bool sx_integer(const Sx& x, long long lo, long long hi, int& value) {
  if (x.kind != Sx::ATOM || x.text.empty()) return false;
  size_t i = x.text[0] == '-' ? 1 : 0;
  // Rejects a lone minus sign, and the 12-character cap keeps stoll from overflowing.
  if (i == x.text.size() || x.text.size() > 12) return false;
  for (size_t k = i; k < x.text.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(x.text[k]))) return false;
  long long v = std::stoll(x.text);
  // The range must fit in an int for the cast below to keep the number; value is untouched on
  // failure.
  if (v < lo || v > hi) return false;
  value = static_cast<int>(v);
  return true;
}
