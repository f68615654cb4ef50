// Fixed-size records of signed 16-bit little-endian words: in files, and in int
// arrays that hold one 16-bit value per element. Byte k of an int array is the
// low (k even) or high (k odd) byte of element k / 2.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/bitset.h"

class FileHandle;

// The shared buffer through which byte-counted records pass.
constexpr int RECORD_BUFFER_INTS = 16385;
extern int record_buffer[RECORD_BUFFER_INTS];

// What record_buffer_load and record_buffer_store work on. Nobody restores it:
// every user calls record_buffer_setup right before its own loads and stores.
struct RecordIOState {
  std::span<int> buffer;  // valid while the array it came from lives unresized
  int record_size = 0;    // bytes, not words
  int target_page = -1;   // a video page, or -1 for the int buffer
};
extern RecordIOState record_io_state;

// A video page as the record buffer's page target sees it.
struct RecordPage {
  uint8_t* image = nullptr;
  int w = 0, h = 0, pitch = 0;
};
// Start-up (gfx): fills in video page n for the routine named (which a bad page's
// log line names); with clip, also sets the clip to that page. False when there is no such page.
using RecordPageHook = bool (*)(int page, const char* routine, bool clip, RecordPage& out);
// Until the hook is set, page targets read and write nothing.
void set_record_page_hook(RecordPageHook hook);

// Selects the buffer, record size in bytes and target page (-1: the buffer) for
// the next loads and stores; a page target also sets the clip to that page. A
// size below 1 is logged and makes the loads and stores refuse.
void record_buffer_setup(std::span<int> buffer, int record_size, int target_page);
// Reads record r (byte r * size) of an existing file into the buffer or the page
// from row y; bytes past the file's end read as 0, bytes past the buffer or page
// are dropped. A missing file changes nothing; a negative r is logged and refused.
void record_buffer_load(const std::string& name, int r, int y);
// Writes record r of the file (created when missing) from the buffer or the page
// from row y; bytes past the buffer or page are written as 0. Does nothing when
// the file cannot be written; a negative r is logged and refused.
void record_buffer_store(const std::string& name, int r, int y);
// Writes records r to r + count - 1 from the buffer in one opening of the file,
// each from the buffer's bytes after the last one's: what count stores of
// consecutive parts of the buffer write. A page target is logged and refused.
void record_buffer_store_records(const std::string& name, int r, int count);

// Decodes count signed 16-bit little-endian words from the bytes, sign-extended.
void words_from_bytes(const uint8_t* bytes, size_t count, int* out);

// Reads record r of n words (r = -1: at the current position) of an open file
// into elements 0..n-1, sign-extended; 1 when read. A record not wholly in the
// file, n below 1 or r below -1 (logged) read nothing and give 0. A too small
// array is logged and gets the words that fit.
int loadrecord(std::span<int> array, FileHandle& file, int n, int r);
// Writes elements 0..n-1 as record r of n words (r = -1: at the current
// position); missing elements are written as zero words (logged). r below -1 is
// logged and refused.
void storerecord(std::span<const int> array, FileHandle& file, int n, int r);
// loadrecord on the named file, 1 when read. A file that cannot be read zeroes
// elements 0..n-1 and gives 0 (logged only when expect is set); a negative r is
// logged and gives 0 without touching the array.
int loadrecord_file(std::span<int> array, const std::string& name, int n, int r, bool expect);
// storerecord on the named file (created when missing); logs "could not write
// record to" when it cannot be written, and refuses a negative r (logged).
void storerecord_file(std::span<const int> array, const std::string& name, int n, int r);

// Overwrites each character of the text (its length kept) with bytes from byte b
// of the array; bytes past the array read as 0 (logged).
void ints_to_string(std::span<const int> array, int b, std::string& text);
// Stores the characters as bytes from byte b of the array: an even byte replaces
// its element, an odd one sets bits 8-15, sign-extended. Bytes past the array are
// dropped (logged).
void string_to_ints(const std::string& text, std::span<int> array, int b);
// Rewrites a packed 4-bit picture in place: w, h, then the first w * h / 4
// elements with their two bytes exchanged (cut to the array, logged).
void convert_picture_buffer(std::span<int> array, int w, int h);

// Byte k of an int array (0 past its end), and setting it by the odd/even rule.
int int_array_byte(std::span<const int> array, long k);
void int_array_set_byte(std::span<int> array, long k, int byte);
