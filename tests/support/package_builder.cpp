/*
 * Keeps a package as a list of name and bytes pairs in the order added, duplicates included. The
 * add functions for text, BSAVE words, general data and records each turn their input into bytes
 * and end in add, which returns the builder so calls can be chained. Writing either joins the
 * lumps into one archive or gives each its own file, and from_archive turns archive bytes back
 * into such a list.
 */
#include "tests/support/package_builder.h"

#include <sys/stat.h>

#include "tests/support/test_support.h"

// The two 16-bit halves are swapped, but each is little-endian: size 0x00012345 becomes the bytes
// 01 00 45 23.
std::vector<uint8_t> lump_size_bytes(uint32_t s) {
  return {static_cast<uint8_t>(s >> 16), static_cast<uint8_t>(s >> 24), static_cast<uint8_t>(s),
          static_cast<uint8_t>(s >> 8)};
}

std::vector<uint8_t> lump_bytes(const std::string& name, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out(name.begin(), name.end());
  out.push_back(0);
  std::vector<uint8_t> size = lump_size_bytes(static_cast<uint32_t>(data.size()));
  out.insert(out.end(), size.begin(), size.end());
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::vector<uint8_t> gen_lump_bytes(const std::vector<int>& words) {
  std::vector<int> all(500, 0);
  // Words past the 500th are dropped, so the data is 1000 bytes whatever the test passes.
  for (size_t i = 0; i < words.size() && i < all.size(); ++i) all[i] = words[i];
  return bsave_words(all);
}

std::vector<uint8_t> record_file_bytes(const std::vector<std::vector<int>>& records, int words_per_record) {
  std::vector<int> words;
  for (const std::vector<int>& rec : records)
    for (int i = 0; i < words_per_record; ++i) words.push_back(i < static_cast<int>(rec.size()) ? rec[i] : 0);
  return words_to_bytes(words);
}

PackageBuilder& PackageBuilder::add(const std::string& name, const std::vector<uint8_t>& data) {
  lumps_.emplace_back(name, data);
  return *this;
}

PackageBuilder& PackageBuilder::add_text(const std::string& name, const std::string& text) {
  return add(name, std::vector<uint8_t>(text.begin(), text.end()));
}

PackageBuilder& PackageBuilder::add_bsave_words(const std::string& name, const std::vector<int>& words) {
  return add(name, bsave_words(words));
}

PackageBuilder& PackageBuilder::add_gen(const std::string& prefix, const std::vector<int>& words) {
  return add(prefix + ".gen", gen_lump_bytes(words));
}

PackageBuilder& PackageBuilder::add_records(const std::string& name, const std::vector<std::vector<int>>& records,
                                            int words_per_record) {
  return add(name, record_file_bytes(records, words_per_record));
}

std::vector<uint8_t> PackageBuilder::archive_bytes() const {
  std::vector<uint8_t> out;
  for (const auto& [name, data] : lumps_) {
    std::vector<uint8_t> one = lump_bytes(name, data);
    out.insert(out.end(), one.begin(), one.end());
  }
  return out;
}

void PackageBuilder::write_rpg(const std::string& path) const { write_file(path, archive_bytes()); }

PackageBuilder PackageBuilder::from_archive(const std::vector<uint8_t>& bytes) {
  PackageBuilder b;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = at;
    while (end < bytes.size() && bytes[end] != 0) ++end;
    // The 0 byte and four size bytes must all be there. A name without its 0 byte leaves end at
    // the end of the bytes, so it stops here too.
    if (end + 5 > bytes.size()) break;
    const uint8_t* s = &bytes[end + 1];
    size_t size = static_cast<size_t>(s[0]) << 16 | static_cast<size_t>(s[1]) << 24 | s[2] | s[3] << 8;
    size_t data = end + 5;
    // Compared by subtraction, which can't wrap because the check above keeps data within the
    // bytes. A lump that claims more than is left ends the reading, and the lumps before it are
    // kept.
    if (size > bytes.size() - data) break;
    b.add(std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(end)),
          std::vector<uint8_t>(bytes.begin() + static_cast<long>(data), bytes.begin() + static_cast<long>(data + size)));
    at = data + size;
  }
  return b;
}

static std::string in_case(std::string name, LumpNameCase names) {
  for (char& c : name) {
    // Changes ASCII letters only; with as_given neither test matches and the name passes through.
    if (names == LumpNameCase::lower && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (names == LumpNameCase::upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

void PackageBuilder::write_rpgdir(const std::string& path, LumpNameCase names) const {
  // The result is not looked at, so a folder that is already there is written into. Lumps whose
  // names become equal share one path, and the later one's bytes remain.
  mkdir(path.c_str(), 0755);
  for (const auto& [name, data] : lumps_) write_file(path + "/" + in_case(name, names), data);
}
