// Fixed-size records of a lump edited in place as bytes: only records the file
// holds are visited, so a wild count in the package's general data cannot
// make a lump grow, and only records that changed are written back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One record's bytes, with the signed 16-bit words the repairs change.
struct LumpRecord {
  std::vector<uint8_t> bytes;
  void set_byte(int b, int value);        // nothing past the record
  int word(int w) const;                  // 0 past the record
  void set_word(int w, int value);        // nothing past the record
  bool bit(int start_word, int b) const;  // bit b of the bit set from start_word
  void set_bit(int start_word, int b, bool on);
};

// Whole records of record_bytes in the file; 0 when it is missing or record_bytes < 1.
int lump_record_count(const std::string& file, int record_bytes);
// Calls edit on records 0..last that the file holds whole, writing back each one
// the call changed. Returns how many records were visited.
int edit_lump_records(const std::string& file, int record_bytes, int last,
                      const std::function<void(int r, LumpRecord& rec)>& edit);
// The last map the package has: gen[0], no more than the ".map" lump holds
// properties for (-1 when it holds none).
int last_map_in_package();
// The whole file, empty when it cannot be read.
std::vector<uint8_t> lump_file_bytes(const std::string& file);
// Replaces the file by these bytes; false (logged) when it cannot be written.
bool write_lump_file(const std::string& file, const std::vector<uint8_t>& bytes);
// Appends n zero bytes to the file; false (logged) when it cannot be written.
bool append_zero_bytes(const std::string& file, long long n);
// True when both files can be read and hold the same bytes.
bool same_file_bytes(const std::string& a, const std::string& b);
// Copies the file whole to a new file; false when it cannot be read or written.
// With sync the copy is on the disk before it is closed (false when it cannot be).
bool copy_lump_file(const std::string& from, const std::string& to, bool sync = false);
