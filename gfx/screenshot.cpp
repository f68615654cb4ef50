// The F12 screenshot: a tap saves one shot; holding past the key-repeat delay
// saves one per poll, and the shots taken during the delay are kept only then.
#include <cstdio>

#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/temp_folder.h"
#include "gfx/backends/gfx_slots.h"
#include "gfx/bmp.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "platform/platform.h"

int next_screenshot_number = 0;
std::vector<std::string> pending_screenshots;

static const char* const shot_extensions[] = {".bmp", ".png", ".jpg", ".dds"};

// The package's file name without its folders and extension, or "veldaris".
static std::string screenshot_base_name() {
  std::string p = game_path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  size_t slash = p.rfind('/');
  if (slash != std::string::npos) p = p.substr(slash + 1);
  size_t dot = p.rfind('.');
  if (dot != std::string::npos && dot > 0) p = p.substr(0, dot);
  return p.empty() ? "veldaris" : p;
}

static bool shot_name_taken(const std::string& name) {
  for (const char* ext : shot_extensions)
    if (plat_exists_nofollow(name + ext)) return true;
  return false;
}

static std::string file_name_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void screenshot_write(const std::string& name) {
  if (gfx_screenshot && gfx_screenshot(name.c_str()) != 0) return;
  const Frame* f = page_frame(view_page, "screenshot_write");
  if (f) bmp_save8(name + ".bmp", f, palette_upload);  // a shot that cannot be written is skipped
}

void screenshot_save() {
  int state = key_state(SC_F12);
  if (state == 0) {
    for (const std::string& f : pending_screenshots) plat_remove_file(f);
    pending_screenshots.clear();
    next_screenshot_number = 0;
    return;
  }
  std::string base = screenshot_base_name();
  std::string candidate;
  int n = next_screenshot_number;
  for (; n <= 9999; ++n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", n);
    candidate = base + digits;
    if (!shot_name_taken(candidate)) break;
  }
  if (n > 9999) {
    // Every number is taken: the last one is never overwritten.
    debug("screenshot_save: no free screenshot number for " + base);
    return;
  }
  next_screenshot_number = n + 1;
  if (state == 1) {
    std::string held = temp_folder + candidate;
    screenshot_write(held);
    for (const char* ext : shot_extensions)
      if (plat_exists_nofollow(held + ext)) pending_screenshots.push_back(held + ext);
    return;
  }
  screenshot_write(candidate);
  for (const std::string& f : pending_screenshots)
    if (f != file_name_of(f) && !plat_move_file_noreplace(f, file_name_of(f))) {
      debug("screenshot_save: could not keep " + f);
      plat_remove_file(f);
    }
  pending_screenshots.clear();
}
