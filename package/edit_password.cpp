/*
 * Stores the edit password in words of the shared array gen and moves it from one layout to the
 * next. A reader returns an empty string when the stored length is out of range, so a damaged
 * length passes on as no password. Writers cut a long text to their layout's limit. Unused room is
 * zero in format 2 and random characters in the newest layout, while format 3 keeps its unused
 * text bits clear among random ones.
 */
#include "package/edit_password.h"

#include <random>

#include "data/general_data.h"

static constexpr int F2_LENGTH = 7, F2_FIRST = 8, F2_CHARS = 18;
static constexpr int F3_LENGTH = GEN_OLD_PASSWORD_A, F3_NOISE = GEN_OLD_PASSWORD_B, F3_FIRST = 216;
static constexpr int NEW_KEY = GEN_PASSWORD_B, NEW_FIRST = GEN_PASSWORD_E;
static constexpr int F2_SCRAMBLE = 53;
// What the format-2 words hold once the password has moved on.
static const char* const F2_FILLER = "upgraded passwords";

static std::mt19937& noise() {
  static std::mt19937 g(std::random_device{}());
  return g;
}
static int random_below(int n) { return static_cast<int>(noise()() % static_cast<unsigned>(n)); }

std::string read_password_format2() {
  int n = gen[F2_LENGTH];
  if (n < 0 || n > F2_CHARS) return "";
  std::string s;
  // The mask lets the subtraction wrap: character 210 was stored as (210 + 53) & 0xFF = 7, and 7 -
  // 53 masked gives 210 again.
  for (int i = 0; i < n; ++i) s += static_cast<char>((gen[F2_FIRST + i] - F2_SCRAMBLE) & 0xFF);
  return s;
}

void write_password_format2(const std::string& text) {
  int n = static_cast<int>(std::min<size_t>(text.size(), F2_CHARS));
  gen[F2_LENGTH] = n;
  for (int i = 0; i < F2_CHARS; ++i)
    gen[F2_FIRST + i] = i < n ? (static_cast<unsigned char>(text[i]) + F2_SCRAMBLE) & 0xFF : 0;
}

// Bit k of the text is bit 4 (k even) or 11 (k odd) of word F3_FIRST + k / 2.
static int f3_bit_mask(int k) { return k % 2 == 0 ? 1 << 4 : 1 << 11; }

std::string read_old_password() {
  int n = gen[F3_LENGTH];
  if (n <= 0 || n > OLD_PASSWORD_CHARS) return "";
  std::string s;
  for (int i = 0; i < n; ++i) {
    int c = 0;
    for (int b = 0; b < 8; ++b) {
      // Bits go lowest first, two to a word: bit 3 of character 1 is k = 11, found in bit 11 of
      // word 216 + 5 = 221.
      int k = 8 * i + b;
      if (gen[F3_FIRST + k / 2] & f3_bit_mask(k)) c |= 1 << b;
    }
    s += static_cast<char>(c);
  }
  return s;
}

void write_old_password(const std::string& text) {
  int n = static_cast<int>(std::min<size_t>(text.size(), OLD_PASSWORD_CHARS));
  gen[F3_LENGTH] = n;
  gen[F3_NOISE] = random_below(0x8000);
  for (int k = 0; k < 8 * OLD_PASSWORD_CHARS; k += 2) {
    // Both carrier bits are cleared from the random word first; otherwise noise would be read back
    // as text.
    int w = random_below(0x8000) & ~(f3_bit_mask(0) | f3_bit_mask(1));
    for (int j = k; j < k + 2; ++j) {
      int i = j / 8;
      if (i < n && (static_cast<unsigned char>(text[i]) >> (j % 8)) & 1) w |= f3_bit_mask(j);
    }
    gen[F3_FIRST + k / 2] = w;
  }
}

void write_password(const std::string& text) {
  gen[GEN_OLD_PASSWORD_A] = 256;
  int key = 1 + random_below(255);
  gen[NEW_KEY] = key;
  for (int i = 0; i < PASSWORD_CHARS; ++i) {
    // Padding of 1 to 31 marks the end of the text, since this layout stores no length.
    int c = i < static_cast<int>(text.size()) ? static_cast<unsigned char>(text[i]) : 1 + random_below(31);
    gen[NEW_FIRST + i] = (c + key) & 0xFF;
  }
}

void move_password_2_to_3() {
  // The text has to be read before the filler overwrites the format-2 words.
  write_old_password(read_password_format2());
  write_password_format2(F2_FILLER);
}
