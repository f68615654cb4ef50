/*
 * Provides arithmetic, text, path and random helpers that other code calls directly. Most keep no
 * state; the exceptions are the random functions, which share one generator and an optional
 * replacement source. Random values all come through random_unit, so setting a source also
 * redirects randomnear. Integer helpers that can exceed 32 bits compute in unsigned or 64-bit
 * types, which keeps wrapping well defined.
 */
#include "data/util.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "data/file_prims.h"
#include "platform/platform.h"

int clampint(int value, int lo, int hi) {
  int result = value;
  if (value < lo) result = lo;
  if (value > hi) result = hi;  // tested on the value itself, applied last
  return result;
}

double clampdouble(double value, double lo, double hi) {
  double result = value;
  if (value < lo) result = lo;
  if (value > hi) result = hi;  // tested on the value itself, applied last
  return result;
}

int minint(int a, int b) { return b < a ? b : a; }
int maxint(int a, int b) { return a < b ? b : a; }

// Sums and differences wrap in 32 bits as two's complement, never overflow.
static int wrap_add(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
static int wrap_sub(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

int wrapstep(int value, int lo, int hi, int step) {
  int v = wrap_add(value, step);
  // In 0..9, 9 plus 3 is 12, which gives 3 + -1 = 2; 0 minus 1 gives -1 + 10 = 9. Only one wrap is
  // made, so a step longer than the range can end outside it: 9 plus 15 gives 14.
  if (v > hi) return wrap_add(wrap_sub(v, hi), wrap_sub(lo, 1));
  if (v < lo) return wrap_add(wrap_sub(v, lo), wrap_add(hi, 1));
  return v;
}

int64_t div_round_even(int64_t num, int64_t den) {
  if (den < 0) return div_round_even(-num, -den);
  if (den == 0) return 0;
  int64_t q = num / den, r = num % den;  // r has the sign of num
  // The division truncates toward zero, so q moves away from zero when the remainder is over half,
  // or exactly half with q odd. 5 / 2 stays 2, 7 / 2 becomes 4 and -7 / 2 becomes -4.
  if (2 * r > den || (2 * r == den && (q & 1))) ++q;
  if (2 * r < -den || (2 * r == -den && (q & 1))) --q;
  return q;
}

int randomnear(int n, int percent) {
  // In exact integers: n / 100.0 * percent in doubles can miss a tie.
  double d = static_cast<double>(div_round_even(int64_t{n} * percent, 100));
  // For n 50 and percent 20, d is 10, so the result is 40 plus 0 to 19. The upper end 60 is not
  // reached because random_unit stays below 1.
  double result = n - d + std::floor(random_unit() * 2.0 * d);
  // Converting a double outside the int range is undefined, and n near either limit can get there.
  return static_cast<int>(clampdouble(result, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string padtowidth(const std::string& text, const std::string& pad, int width) {
  size_t w = width > 0 ? static_cast<size_t>(width) : 0;
  std::string result = text.substr(0, w);
  // Without this an empty pad would never lengthen the result and the loop would not end. Pads are
  // added whole, so "ab" padded with "xyz" to 4 gives "abxyz".
  if (pad.empty()) return result;
  while (result.size() < w) result += pad;
  return result;
}

static int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  // Larger than any base in use, so a character that is no digit ends the number.
  return 99;
}

int text_to_int(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  uint32_t base = 10;
  bool negative = false;
  if (i + 1 < text.size() && text[i] == '&') {
    // Setting this bit turns an upper-case letter into lower case, so "&H" and "&h" are the same.
    char k = static_cast<char>(text[i + 1] | 0x20);
    base = k == 'h' ? 16 : k == 'o' ? 8 : k == 'b' ? 2 : 0;
    if (base == 0) return 0;
    i += 2;
  } else if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  uint32_t value = 0;
  for (; i < text.size(); ++i) {
    int d = digit_value(text[i]);
    if (d >= static_cast<int>(base)) break;
    value = value * base + static_cast<uint32_t>(d);
  }
  // Negating in unsigned form wraps instead of overflowing, as do the digits above: "&HFFFFFFFF"
  // gives -1.
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

int isintstring(const std::string& text) {
  if (text == "0") return -1;
  int v = text_to_int(text);
  // An appended digit changes the value only if parsing reached the end of the text. "12" gives 12
  // against 121, while "12a" gives 12 both times and is rejected.
  return v != 0 && v != text_to_int(text + "1") ? -1 : 0;
}

int parseintdefault(const std::string& text, int default_value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return default_value;
  bool negative = text[i] == '-';
  if (negative) ++i;
  uint32_t value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return default_value;
    value = value * 10u + static_cast<uint32_t>(c - '0');
  }
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

static bool is_sep(char c) { return c == '/' || c == '\\'; }

std::string pathlastpart(std::string path) {
  path = plat_normalize_slashes(path);
  // Dropping the final slash makes "maps/one/" give "one" rather than an empty name.
  if (!path.empty() && path.back() == '/') path.pop_back();
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string pathfolder(std::string path) {
  path = plat_normalize_slashes(path);
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The index of the dot that begins the last component's extension, or npos.
static size_t extension_dot(const std::string& path) {
  for (size_t i = path.size(); i-- > 0;) {
    if (path[i] == '.') return i;
    // Stopping at a separator keeps a folder's dot from counting: "maps.old/readme" has no
    // extension.
    if (is_sep(path[i])) break;
  }
  return std::string::npos;
}

std::string stripextension(const std::string& path) {
  size_t dot = extension_dot(path);
  return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string fileextension(const std::string& path) {
  size_t dot = extension_dot(path);
  return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::string localfilename(const std::string& name) { return name; }

std::string shiftchars(const std::string& text, int n) {
  std::string out = text;
  // Going through unsigned char keeps codes 128 to 255 positive; otherwise, where char is signed,
  // they would fall below the range.
  for (char& c : out) c = static_cast<char>(wrapstep(static_cast<unsigned char>(c), 0, 255, n));
  return out;
}

std::string keepchars(const std::string& text, const std::string& set) {
  std::string out;
  for (char c : text)
    if (set.find(c) != std::string::npos) out += c;
  return out;
}

std::string removechars(const std::string& text, const std::string& set) {
  std::string out;
  for (char c : text)
    if (set.find(c) == std::string::npos) out += c;
  return out;
}

std::string escapechars(const std::string& text, const std::string& set) {
  std::string out;
  for (char c : text) {
    // A backslash already in the text is doubled only if set contains one.
    if (set.find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return out;
}

void touchfile(const std::string& name) { FileHandle f(name, FILE_READWRITE); }

// Until it is seeded, this yields the same fixed sequence in every run.
static std::mt19937_64 generator;
static RandomSource random_source = nullptr;

void random_seed(double seed) {
  uint64_t bits = 0;
  static_assert(sizeof bits == sizeof seed);
  // Copying the bit pattern instead of converting the number lets fractions count: 1.0 and 1.5
  // give different seeds.
  std::memcpy(&bits, &seed, sizeof bits);
  generator.seed(bits);
}

void random_seed_from_clock() { random_seed(plat_wall_seconds()); }

double random_unit() {
  if (random_source) return random_source();
  // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2 to the power
  // -53, so the largest result is just under 1.
  return static_cast<double>(generator() >> 11) * 0x1.0p-53;
}

void set_random_source(RandomSource source) { random_source = source; }

RandomSource random_source_in_use() { return random_source; }
