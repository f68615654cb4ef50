/*
 * Turns the contents of one folder into browser rows, appended after ctx.last in a list that is
 * larger than its used part. Both listing functions read the folder, filter the names, take a
 * cleared row from browse_add_entry, fill it, and then let the progress mark look at the new
 * ctx.last. Packages also have their title and about line read through a temporary copy in the
 * private folder, which is removed before and after each use.
 */
#include "package/browse_entries.h"

#include <algorithm>

#include "data/lumps.h"
#include "data/packed_strings.h"
#include "data/records.h"
#include "data/temp_folder.h"
#include "data/uicolors.h"
#include "gfx/draw.h"
#include "gfx/pages.h"

namespace {

constexpr int BROWSE_RECORD_WORDS = 40;  // "browse.txt": title at word 0, about line at word 20
constexpr int BROWSE_TEXT_MAX = 38;

bool is_hidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

// Only the name is lowered, so tail must be given in lower case.
bool ends_with_lower(const std::string& name, const std::string& tail) {
  return name.size() >= tail.size() && plat_lower(name.substr(name.size() - tail.size())) == tail;
}

}  // namespace

// The reference holds only until the next call, since growing the vector may move its rows. The
// used count is ctx.last + 1, not entries.size(): with 256 rows and last at 255, the next call
// grows the list to 512.
BrowseEntry& browse_add_entry(BrowseContext& ctx, std::vector<BrowseEntry>& entries) {
  ++ctx.last;
  if (ctx.last >= static_cast<int>(entries.size())) entries.resize(entries.size() + BROWSE_LIST_BLOCK);
  entries[ctx.last] = BrowseEntry{};
  return entries[ctx.last];
}

bool browse_read_folder(const std::string& folder, std::vector<PlatDirEntry>& out) {
  if (!plat_list_dir(folder, out)) return false;
  std::erase_if(out, [](const PlatDirEntry& e) { return e.name.find_first_of("\r\n") != std::string::npos; });
  return true;
}

void browse_list_subfolders(BrowseContext& ctx, std::vector<BrowseEntry>& entries) {
  std::vector<PlatDirEntry> found;
  browse_read_folder(ctx.folder, found);
  for (const PlatDirEntry& e : found) {
    if (!e.is_dir || ends_with_lower(e.name, ".tmp") || ends_with_lower(e.name, ".rpgdir")) continue;
    BrowseEntry& row = browse_add_entry(ctx, entries);
    row.kind = BROWSE_SUBFOLDER;
    row.filename = e.name;
    browse_progress_mark(ctx);
  }
}

void browse_list_folder(const std::string& mask, int attributes, BrowseContext& ctx,
                        std::vector<BrowseEntry>& entries) {
  // BROWSE_ATTR_FILES (237) contains neither bit 2 nor bit 16, so it lists visible regular files;
  // adding BROWSE_ATTR_HIDDEN makes 239 and admits the dotted names too.
  const bool folders = (attributes & BROWSE_ATTR_FOLDER) != 0;
  const bool hidden_too = folders || (attributes & BROWSE_ATTR_HIDDEN) != 0;
  std::vector<PlatDirEntry> found;
  browse_read_folder(ctx.folder, found);
  for (const PlatDirEntry& e : found) {
    if (folders ? !e.is_dir : !e.is_regular) continue;
    if ((!hidden_too && is_hidden(e.name)) || !plat_name_matches(mask, e.name)) continue;
    BrowseEntry& row = browse_add_entry(ctx, entries);
    row.kind = BROWSE_PACKAGE;
    row.filename = e.name;
    browse_describe_package(ctx.folder + e.name, ctx.temp_folder, row);
    browse_progress_mark(ctx);
  }
}

void browse_describe_package(const std::string& package, const std::string& temp_folder, BrowseEntry& entry) {
  // Set before anything can fail, so every way out leaves a usable row. The caller must have
  // filled in filename already.
  entry.caption = entry.filename;
  entry.about.clear();
  // Without the private folder there is nowhere the copy may go.
  if (temp_folder.empty()) return;
  const std::string copy = plat_path_join(temp_folder, "browse.txt");
  // A copy left by anything earlier is never taken for this package's.
  plat_remove_file(copy);
  extract_package_lump(package, "browse.txt", temp_folder, true);
  int words[BROWSE_RECORD_WORDS];
  // The extraction result is not looked at: a missing or short copy shows up here as a failed
  // read, and the file name stays as the caption.
  if (loadrecord_file(words, copy, BROWSE_RECORD_WORDS, 0, false)) {
    std::string title = read_packed_string(words, 0, BROWSE_TEXT_MAX);
    if (!title.empty()) entry.caption = title;
    entry.about = read_packed_string(words, 20, BROWSE_TEXT_MAX);
  }
  plat_remove_file(copy);
}

void browse_progress_mark(BrowseContext& ctx) {
  // ctx.last counts all rows, drives and parents included, so the marks fall on rows 0, 16, 32 and
  // so on of the whole list.
  if ((ctx.last & 15) != 0 || !ctx.show_progress) return;
  ctx.progress_x = std::min(ctx.progress_x + 1, 308);
  // Drawn straight onto the shown page, because the reading happens inside one tick and no frame
  // is swapped in until it ends. The cap of 308 stops the bar at x 313, within the info box.
  rectangle_page(ctx.progress_x + 5, 9 * ctx.page + 33, 2, 5, uicolors[UI_BOX_EDGE0], view_page);
  page_present(view_page);
}
