// What marks the demo as a package of the current format, so that opening it
// upgrades nothing: every record size in "binsize.bin", every one-time repair
// recorded as done, the UI colours of its palettes, the song-name records and
// the old 6-bit copy of its master palette that the upgrade keeps up to date.
#include <algorithm>
#include <fstream>
#include <vector>

#include "data/binsize.h"
#include "data/bsave.h"
#include "data/general_data.h"
#include "data/uicolors.h"
#include "platform/platform.h"
#include "tools/make_demo.h"

namespace {

void put_word(std::vector<unsigned char>& out, int v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

// Writes (or rewrites) a lump, listing it once.
bool write_marked_lump(Demo& d, const std::string& name, const std::vector<unsigned char>& bytes) {
  std::ofstream out(plat_path_join(d.out_folder, name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (std::find(d.lumps.begin(), d.lumps.end(), name) == d.lumps.end()) d.lumps.push_back(name);
  return static_cast<bool>(out);
}

}  // namespace

bool make_demo_format_marks(Demo& d) {
  std::vector<unsigned char> sizes, fixbits = {0xFF, 0x3F}, colours, songs;
  for (int k = 0; k < BINSIZE_KINDS; ++k) put_word(sizes, curbinsize(k));
  int ui[UI_COLOR_COUNT];
  DefaultUIColors(ui);  // what a package without "uicolors.bin" is shown with
  for (int p = 0; p <= d.gen[GEN_LAST_MASTER_PALETTE]; ++p)
    for (int c : ui) put_word(colours, c);
  songs.resize(static_cast<size_t>(curbinsize(BINSIZE_SONGDATA)) * (std::max(d.gen[GEN_LAST_SONG], 0) + 1), 0);
  std::vector<int> old_palette;
  for (const RGBcolor& c : d.palette)
    for (int v : {c.r, c.g, c.b}) old_palette.push_back(v >> 2);
  if (!savebsave(plat_path_join(d.out_folder, "demo.mas"), old_palette, 1536)) return false;
  d.lumps.push_back("demo.mas");
  return write_marked_lump(d, "binsize.bin", sizes) && write_marked_lump(d, "fixbits.bin", fixbits) &&
         write_marked_lump(d, "uicolors.bin", colours) && write_marked_lump(d, "songdata.bin", songs);
}
