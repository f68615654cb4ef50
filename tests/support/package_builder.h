// Test packages assembled in memory (lump name -> bytes, in order) and written
// as a lumped ".rpg" archive or a ".rpgdir" folder, byte by byte from the
// archive format, so that tests never depend on the code under test.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One lump as stored: the name as given (not case-changed), a 0 byte, the
// size (high 16-bit half first, each half low byte first), then the data.
std::vector<uint8_t> lump_bytes(const std::string& name, const std::vector<uint8_t>& data);
// The four size bytes of a lump.
std::vector<uint8_t> lump_size_bytes(uint32_t size);

// A ".gen" lump: BSAVE head and 500 words (1000 bytes); words past `words` are 0.
std::vector<uint8_t> gen_lump_bytes(const std::vector<int>& words);
// A file of fixed-size records: each record cut or zero-padded to
// words_per_record little-endian words.
std::vector<uint8_t> record_file_bytes(const std::vector<std::vector<int>>& records, int words_per_record);

// How write_rpgdir names the files: as the lumps were added, or all in one case.
enum class LumpNameCase { as_given, lower, upper };

class PackageBuilder {
 public:
  // The lumps of a lumped archive, names as stored; reading stops at a lump the bytes cut short.
  static PackageBuilder from_archive(const std::vector<uint8_t>& bytes);

  PackageBuilder& add(const std::string& name, const std::vector<uint8_t>& data);
  PackageBuilder& add_text(const std::string& name, const std::string& text);
  PackageBuilder& add_bsave_words(const std::string& name, const std::vector<int>& words);
  PackageBuilder& add_gen(const std::string& prefix, const std::vector<int>& words);  // prefix + ".gen"
  PackageBuilder& add_records(const std::string& name, const std::vector<std::vector<int>>& records,
                              int words_per_record);

  const std::vector<std::pair<std::string, std::vector<uint8_t>>>& lumps() const { return lumps_; }
  std::vector<uint8_t> archive_bytes() const;
  void write_rpg(const std::string& path) const;     // the lumped archive
  void write_rpgdir(const std::string& path, LumpNameCase names = LumpNameCase::as_given) const;  // one file per lump

 private:
  std::vector<std::pair<std::string, std::vector<uint8_t>>> lumps_;
};
