// The demo's battle backdrops from tools/demo/backdrops.txt: records 1 on of
// the backdrop lump "demo.mxs", after the title's record 0.
#include <sstream>
#include <string>
#include <vector>

#include "data/general_data.h"
#include "gfx/frame.h"
#include "gfx/sprite_cache.h"
#include "platform/platform.h"
#include "tools/make_demo.h"

namespace {

constexpr int PAGE_W = 320, PAGE_H = 200;

// Paints rows top.. of the page in the colour; a later band paints over the rest.
void paint_band(Frame* page, int top, int colour) {
  for (int y = top; y < PAGE_H; ++y)
    for (int x = 0; x < PAGE_W; ++x) page->image[y * page->pitch + x] = static_cast<uint8_t>(colour);
}

}  // namespace

bool make_demo_backdrops(Demo& d) {
  std::vector<std::string> lines;
  if (!read_lines(plat_path_join(d.src, "backdrops.txt"), lines)) return false;
  Frame* page = nullptr;
  int records = 1;  // the title's
  bool ok = true;
  auto finish = [&] {
    if (page) writepage(plat_path_join(d.out_folder, "demo.mxs"), records - 1, page);
    frame_release(page);
    page = nullptr;
  };
  for (const std::string& l : lines) {
    std::istringstream in(l);
    std::string key;
    char letter = 0;
    int n = -1;
    in >> key >> n;
    if (key == "backdrop" && n == records) {
      finish();
      page = frame_create(PAGE_W, PAGE_H);
      ++records;
      ok = ok && page;
    } else if (key == "band" && page && n >= 0 && n < PAGE_H && in >> letter && d.colour_of.count(letter)) {
      paint_band(page, n, d.colour_of[letter]);
    } else {
      ok = false;
    }
    if (!ok) break;
  }
  finish();
  d.gen[GEN_BACKDROP_COUNT] = records;
  return ok && records > 1;
}
