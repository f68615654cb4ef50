// The word loops of restoring a slot: runs of words held to a range, values
// joined from their halves and the characters of a text field. Walks by
// pointers, as a sanitized build checks far less per word that way.
#include "menus/sav_records.h"

int sav_held_words(const int* in, int count, int lo, int hi, int* out) {
  int refused = 0;
  for (const int* end = in + count; in != end; ++in, ++out) {
    const bool ok = *in >= lo && *in <= hi;
    *out = ok ? *in : 0;
    refused += !ok;
  }
  return refused;
}

void sav_join_halves(const int* low, const int* high, int stride, int count, int* out) {
  for (int* end = out + count; out != end; low += stride, high += stride)
    *out++ = static_cast<int>((static_cast<uint32_t>(*low) & 0xFFFF) | (static_cast<uint32_t>(*high) << 16));
}

int sav_text_chars(const int* words, int size, char* out) {
  char* start = out;
  for (const int* end = words + size; words != end; ++words)
    if (*words >= 1 && *words <= 255) *out++ = static_cast<char>(*words);
  return static_cast<int>(out - start);
}
