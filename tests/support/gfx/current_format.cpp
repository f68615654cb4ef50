/*
 * Converts a hand-made package lump by lump into a new builder, leaving the input unchanged. One
 * loop copies every lump, resizing records and patching the general data on the way, and notes
 * which lumps exist. What it gathers (the name prefix, the 6-bit palette, the last palette number)
 * is then used to make the lumps that were absent.
 */
#include "tests/support/gfx/current_format.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/binsize.h"
#include "data/uicolors.h"
#include "gfx/palette.h"
#include "platform/platform.h"

namespace {

bool ends_with(const std::string& name, const std::string& ext) {
  std::string n = plat_lower(name);
  return n.size() >= ext.size() && n.compare(n.size() - ext.size(), ext.size(), ext) == 0;
}

// Pads each record with zeros at its end. A partial last record counts as a whole one: 100 bytes
// going from 40 to 64 give three records, 192 bytes; no bytes give none.
std::vector<uint8_t> widen(const std::vector<uint8_t>& bytes, size_t from, size_t to) {
  std::vector<uint8_t> out;
  for (size_t r = 0; r * from < bytes.size(); ++r) {
    size_t start = r * from;
    for (size_t i = 0; i < to; ++i) out.push_back(i < from && start + i < bytes.size() ? bytes[start + i] : 0);
  }
  return out;
}

void put_word(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// Signed, low byte first; a word past the end reads as 0, so short lumps need no check by the
// caller.
int word_at(const std::vector<uint8_t>& bytes, size_t b) {
  return b + 1 < bytes.size() ? static_cast<int16_t>(bytes[b] | (bytes[b + 1] << 8)) : 0;
}

}  // namespace

PackageBuilder current_format(const PackageBuilder& package) {
  PackageBuilder out;
  bool have[7] = {};  // veh, attack.bin, songdata.bin, menuitem.bin, palettes.bin, uicolors.bin, mas
  std::string prefix;
  std::vector<uint8_t> mas;
  int last_palette = 0;
  for (const auto& [name, data] : package.lumps()) {
    std::string n = plat_lower(name);
    // Whatever was already copied to out is dropped here.
    if (n == "binsize.bin") return package;
    std::vector<uint8_t> bytes = data;
    if (ends_with(n, ".map")) bytes = widen(bytes, 40, curbinsize(BINSIZE_MAP));
    if (ends_with(n, ".say")) bytes = widen(bytes, 400, curbinsize(BINSIZE_SAY));
    if (ends_with(n, ".stf")) bytes = widen(bytes, 64, curbinsize(BINSIZE_STF));
    if (ends_with(n, ".gen")) {
      prefix = name.substr(0, name.size() - 4);
      // Seven header bytes, then words 0 to 86: 181 bytes at least, so that the writes below stay
      // inside.
      if (bytes.size() < 7 + 2 * 87) bytes.resize(7 + 2 * 87, 0);
      if (word_at(bytes, 7 + 2 * 86) == 0) bytes[7 + 2 * 86] = 1;
      bytes[7 + 2 * 5] = 0, bytes[7 + 2 * 5 + 1] = 1;  // 256
      // A negative palette number counts as 0, so at least one set of UI colours is written.
      last_palette = std::max(0, word_at(bytes, 7 + 2 * 79));
    }
    const char* kept[] = {".veh", "attack.bin", "songdata.bin", "menuitem.bin", "palettes.bin", "uicolors.bin", ".mas"};
    // The order must match the indexes of have, which the code after the loop tests by number.
    for (int k = 0; k < 7; ++k) have[k] = have[k] || ends_with(n, kept[k]);
    if (ends_with(n, ".mas")) mas = bytes;
    out.add(name, bytes);
  }
  std::vector<uint8_t> sizes;
  for (int k = 0; k < BINSIZE_KINDS; ++k) put_word(sizes, curbinsize(k));
  out.add("binsize.bin", sizes);
  out.add("fixbits.bin", {0xFF, 0x3F});
  if (!have[0]) out.add(prefix + ".veh", std::vector<uint8_t>(80, 0));
  const char* empty_lumps[] = {"", "attack.bin", "songdata.bin", "menuitem.bin"};
  for (int k = 1; k <= 3; ++k)
    if (!have[k]) out.add(empty_lumps[k], {});
  if (!have[4] && have[6]) {
    std::vector<uint8_t> pal = {4, 0, 0, 3};
    // Only the low six bits of each word go into the conversion.
    for (int i = 0; i < 768; ++i) pal.push_back(static_cast<uint8_t>(convert_palette_6bit(word_at(mas, 7 + 2 * i) & 63)));
    out.add("palettes.bin", pal);
  }
  if (!have[5]) {
    int colours[UI_COLOR_COUNT];
    DefaultUIColors(colours);
    std::vector<uint8_t> records;
    // Inclusive: a last palette of 2 writes three sets.
    for (int p = 0; p <= last_palette; ++p)
      for (int c : colours) put_word(records, c);
    out.add("uicolors.bin", records);
  }
  return out;
}
