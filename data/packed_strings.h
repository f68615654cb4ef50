// Texts kept inside arrays of 16-bit values: one character per element, two per
// element (low byte first), raw bytes after a 16-bit length, and raw bytes after
// an int count; and a few text codes (durations, backslash escapes).
// Element k holds the length; maxlen is the field's capacity in characters. A
// stored length is clamped to 0..maxlen, and a field that runs past the array is
// cut at the array's end (logged), so package data never reads out of bounds.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Length at element k (clamped to 0..maxlen), characters one per element from
// element k + 1 + skip; element values outside 0..255 are left out. "" for k < 0.
std::string read_char_string(std::span<const int> array, int k, int maxlen, int skip);
// Element k := min(length, maxlen), the characters from element k + skip + 1, the
// rest of the field up to element k + skip + maxlen zeroed; cut at the array's end.
void write_char_string(const std::string& text, std::span<int> array, int k, int maxlen, int skip);

// Length at element k (clamped to 0..maxlen), characters two per element from
// element k + 1, low byte first. "" for k < 0.
std::string read_packed_string(std::span<const int> array, int k, int maxlen);
// Rounds an odd maxlen up (the caller's value changes), then element k :=
// min(length, maxlen) and elements k + 1 .. k + maxlen / 2 take the bytes in
// pairs (0..65535 each), zero-padded; cut at the array's end.
void write_packed_string(const std::string& text, std::span<int> array, int k, int& maxlen);

// Length at 16-bit element k (clamped to 0..maxlen), characters the raw bytes from
// byte 2k + 2. "" for k < 0.
std::string read_short_string(std::span<const int16_t> array16, int k, int maxlen);
// The inverse: maxlen rounded up to even, bytes zero-padded; cut at the array's end.
void write_short_string(const std::string& text, std::span<int16_t> array16, int k, int maxlen);

// Byte count at element 0 (or k), the raw bytes of the following elements, four
// per element, little-endian. A negative count gives "", a count past the array's
// end is cut to the bytes there; both are logged.
std::string read_counted_string(std::span<const int> array);
std::string read_counted_string_at(std::span<const int> array, int k);

// Bit b of the bit set starting at element w, as -1 or 0.
int read_bit_bool(std::span<const int> bits, int b, int w);
// The same, with the arguments in the other order.
int read_bit_flag(std::span<const int> bits, int w, int b);

// The format with %H %M %S (hours, minutes, seconds, two digits at least), %h %m
// %s (totals) and %% replaced; any other "%x" and a final "%" produce nothing.
std::string format_duration(int seconds, const std::string& format);

// Turns \\ \n \r \t and \ddd (000..255) into their characters; other escapes stay
// as they are. Bad codes and a text ending inside an escape are logged.
std::string decode_backslash_codes(const std::string& text);
// The inverse: printable characters stay, "\" and control or high characters
// become escapes (\\ \n \r \t, else \ddd).
std::string escape_string(const std::string& text);

// Keeps a list's top row in reach of its cursor: a cursor above the top becomes
// the top; a cursor more than a page below it moves the top down one page. Works
// on any list state with cursor, top and size (rows per page).
template <typename ListState>
void clamp_list_top(ListState& state) {
  if (state.cursor < state.top) state.top = state.cursor;
  else if (state.cursor > state.top + state.size) state.top += state.size;
}
