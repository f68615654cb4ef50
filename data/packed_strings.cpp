/*
 * Converts between texts and the int or 16-bit arrays that hold them, and between texts and their
 * readable codes. The array readers and writers first have length_in_array vet the length element,
 * then walk the characters and stop at the array's end. Both paired-byte formats run through one
 * reader and one writer template, so they differ in element type and log name alone. No state is
 * kept between calls; problems go to the debug log, and callers get whatever could be read or
 * written.
 */
#include "data/packed_strings.h"

#include <algorithm>
#include <cstdint>

#include "data/bitset.h"
#include "data/debug_log.h"

// The stored length of a field, clamped to its capacity.
static int field_length(int stored, int maxlen) { return std::clamp(stored, 0, std::max(maxlen, 0)); }

// True when element k exists; otherwise logs "routine: ..." once.
static bool length_in_array(const char* routine, int64_t k, size_t size) {
  // Because k arrives as a signed 64-bit value, a negative index is caught here instead of turning
  // into a huge unsigned one. An empty array refuses even k = 0.
  if (k >= 0 && k < static_cast<int64_t>(size)) return true;
  debug(std::string(routine) + ": length element " + std::to_string(k) + " outside the array of " +
        std::to_string(size));
  return false;
}

static void log_cut(const char* routine, size_t size) {
  debug(std::string(routine) + ": field runs past the array of " + std::to_string(size) + " elements");
}

std::string read_char_string(std::span<const int> array, int k, int maxlen, int skip) {
  if (!length_in_array("read_char_string", k, array.size())) return "";
  int length = field_length(array[k], maxlen);
  std::string text;
  for (int64_t i = 1; i <= length; ++i) {
    // The sum is made in 64 bits so that large k and skip values can't overflow int. With k = 0,
    // skip = 1 and length 3, elements 2, 3 and 4 are read.
    int64_t e = static_cast<int64_t>(k) + skip + i;
    if (e < 0 || e >= static_cast<int64_t>(array.size())) {
      log_cut("read_char_string", array.size());
      break;
    }
    int c = array[e];
    // A dropped value isn't replaced, so the result can be shorter than the stored length.
    if (c >= 0 && c <= 255) text += static_cast<char>(c);
  }
  return text;
}

void write_char_string(const std::string& text, std::span<int> array, int k, int maxlen, int skip) {
  if (!length_in_array("write_char_string", k, array.size())) return;
  maxlen = std::max(maxlen, 0);
  int length = static_cast<int>(std::min<size_t>(text.size(), maxlen));
  // The length goes in before the characters, so after a cut it still counts those that didn't
  // fit; the reader copes by stopping at the array's end.
  array[k] = length;
  // Running to maxlen rather than length clears what a longer earlier text left in the field.
  for (int64_t i = 1; i <= maxlen; ++i) {
    int64_t e = static_cast<int64_t>(k) + skip + i;
    if (e < 0 || e >= static_cast<int64_t>(array.size())) {
      log_cut("write_char_string", array.size());
      return;
    }
    // Without the unsigned cast, bytes 128..255 could be stored as negative numbers, which
    // read_char_string leaves out.
    array[e] = i <= length ? static_cast<unsigned char>(text[i - 1]) : 0;
  }
}

// Length at element k clamped to 0..maxlen, then bytes two per element from
// element k + 1, low byte first.
template <typename Word>
static std::string read_byte_pairs(const char* routine, std::span<const Word> array, int k, int maxlen) {
  if (!length_in_array(routine, k, array.size())) return "";
  size_t length = field_length(array[k], maxlen);
  std::string text;
  for (size_t j = 0; j < length; ++j) {
    size_t e = static_cast<size_t>(k) + 1 + j / 2;
    if (e >= array.size()) {
      log_cut(routine, array.size());
      break;
    }
    // Going through uint16_t drops the sign and upper bits of the element before the shift.
    // Element 0x4241 gives "A" for even j, then "B" for odd j.
    text += static_cast<char>((static_cast<uint16_t>(array[e]) >> (8 * (j % 2))) & 0xFF);
  }
  return text;
}

std::string read_packed_string(std::span<const int> array, int k, int maxlen) {
  return read_byte_pairs("read_packed_string", array, k, maxlen);
}

// Byte j of a text cut to n bytes, 0 past it.
static unsigned text_byte(const std::string& text, size_t n, size_t j) {
  return j < n ? static_cast<unsigned char>(text[j]) : 0u;
}

// Rounds maxlen up to even, stores the length at element k and the bytes in pairs
// (low byte first, zero-padded) from element k + 1; each pair as 0..65535 in Word.
template <typename Word>
static void write_byte_pairs(const char* routine, const std::string& text, std::span<Word> array, int k,
                             int& maxlen) {
  // maxlen is a reference and is adjusted before the index check, so the caller's value changes
  // even when k is refused. A capacity of 5 becomes 6, which is three elements.
  maxlen = std::max(maxlen, 0);
  if (maxlen % 2) ++maxlen;
  if (!length_in_array(routine, k, array.size())) return;
  size_t length = std::min<size_t>(text.size(), maxlen);
  array[k] = static_cast<Word>(length);
  for (size_t i = 0; i < static_cast<size_t>(maxlen / 2); ++i) {
    size_t e = static_cast<size_t>(k) + 1 + i;
    if (e >= array.size()) {
      log_cut(routine, array.size());
      return;
    }
    // "ABC" with maxlen 4 becomes 0x4241 and 0x0043; text_byte supplies the zero for the missing
    // fourth character.
    uint16_t pair = static_cast<uint16_t>(text_byte(text, length, 2 * i) | text_byte(text, length, 2 * i + 1) << 8);
    array[e] = static_cast<Word>(pair);
  }
}

void write_packed_string(const std::string& text, std::span<int> array, int k, int& maxlen) {
  write_byte_pairs("write_packed_string", text, array, k, maxlen);
}

std::string read_short_string(std::span<const int16_t> array16, int k, int maxlen) {
  return read_byte_pairs("read_short_string", array16, k, maxlen);
}

// maxlen is a copy here, so the rounding done by the template doesn't reach the caller, unlike in
// write_packed_string.
void write_short_string(const std::string& text, std::span<int16_t> array16, int k, int maxlen) {
  write_byte_pairs("write_short_string", text, array16, k, maxlen);
}

std::string read_counted_string_at(std::span<const int> array, int k) {
  if (!length_in_array("read_counted_string", k, array.size())) return "";
  int count = array[k];
  if (count < 0) {
    debug("read_counted_string: negative byte count " + std::to_string(count));
    return "";
  }
  // The subtraction can't wrap, since k was just shown to lie inside the array. Five elements with
  // k = 0 leave room for 16 bytes.
  uint64_t room = (array.size() - static_cast<size_t>(k) - 1) * uint64_t{4};
  if (static_cast<uint64_t>(count) > room) {
    debug("read_counted_string: byte count " + std::to_string(count) + " beyond the " + std::to_string(room) +
          " bytes of the array");
    count = static_cast<int>(room);
  }
  std::string text(static_cast<size_t>(count), '\0');
  for (size_t j = 0; j < text.size(); ++j) {
    uint32_t v = static_cast<uint32_t>(array[static_cast<size_t>(k) + 1 + j / 4]);
    text[j] = static_cast<char>((v >> (8 * (j % 4))) & 0xFF);
  }
  return text;
}

std::string read_counted_string(std::span<const int> array) { return read_counted_string_at(array, 0); }

// True is -1, all bits set, so a bitwise NOT of the result gives 0. Note that readbit takes w
// before b.
int read_bit_bool(std::span<const int> bits, int b, int w) { return readbit(bits, w, b) ? -1 : 0; }

int read_bit_flag(std::span<const int> bits, int w, int b) { return read_bit_bool(bits, b, w); }

static std::string two_digits(int v) {
  std::string text = std::to_string(v);
  if (v < 10) text.insert(text.begin(), '0');
  return text;
}

// For 3725 seconds, "%H:%M:%S" gives "01:02:05", while "%m" gives 62 and "%s" gives 3725.
std::string format_duration(int seconds, const std::string& format) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    if (++i == format.size()) break;
    switch (format[i]) {
      // The hours do not wrap: a long duration shows all of them.
      case 'H': out += two_digits(seconds / 3600); break;
      case 'M': out += two_digits(seconds / 60 % 60); break;
      case 'S': out += two_digits(seconds % 60); break;
      case 'h': out += std::to_string(seconds / 3600); break;
      case 'm': out += std::to_string(seconds / 60); break;
      case 's': out += std::to_string(seconds); break;
      case '%': out += '%'; break;
      default: break;
    }
  }
  return out;
}

// A small state machine: mode 0 copies plain text, mode 1 has just seen a backslash, and mode 2
// gathers a three-digit decimal code.
std::string decode_backslash_codes(const std::string& text) {
  std::string out;
  int mode = 0;
  int code = 0, digits = 0;
  const std::string bogus = "Bogus backslash ascii code in string \"" + text + "\"";
  for (char c : text) {
    if (mode == 0) {
      if (c == '\\') mode = 1;
      else out += c;
    } else if (mode == 1) {
      mode = 0;
      switch (c) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        // Only 0..2 can start a byte value, so "\3" falls to the default case and stays as
        // written.
        case '0': case '1': case '2':
          mode = 2;
          code = c - '0';
          digits = 1;
          break;
        default: out += '\\'; out += c; break;
      }
    } else if (c >= '0' && c <= '9') {
      code = code * 10 + (c - '0');
      if (++digits == 3) {
        // Codes 256..299 pass the first-digit test and are refused here, adding nothing to the
        // result. "\065" builds 0, 6, 65 and yields "A".
        if (code < 256) out += static_cast<char>(code);
        else debug(bogus);
        mode = 0;
      }
    } else {
      debug(bogus);
      mode = 0;
    }
  }
  if (mode != 0)
    debug("decode_backslash_codes: exited while parsing a backslash code (mode=" + std::to_string(mode) + ")");
  return out;
}

std::string escape_string(const std::string& text) {
  std::string out;
  for (char ch : text) {
    // The unsigned value keeps high bytes at 128..255, which the digit arithmetic below relies on.
    unsigned c = static_cast<unsigned char>(ch);
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c >= 32 && c <= 126) out += ch;
    else {
      // All three digits are written, so a digit that follows in the text isn't taken into the
      // code: byte 7 before "1" becomes "\0071".
      out += '\\';
      out += static_cast<char>('0' + c / 100);
      out += static_cast<char>('0' + c / 10 % 10);
      out += static_cast<char>('0' + c % 10);
    }
  }
  return out;
}
