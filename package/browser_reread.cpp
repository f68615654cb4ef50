// Listing the current folder again: the drives, the root and the chain of
// parents, then the subfolders and packages in caption order, and the cursor.
#include <algorithm>

#include "data/file_prims.h"
#include "data/uicolors.h"
#include "gfx/draw.h"
#include "gfx/pages.h"
#include "package/browser.h"

namespace {

void list_drives(BrowserScreen& s) {
  std::vector<std::string> roots;
  logical_drives(roots);
  for (const std::string& root : roots) {
    BrowseEntry& e = browse_add_entry(s.ctx, s.entries);
    e.kind = BROWSE_DRIVE;
    e.filename = root;
    e.caption = s.read_labels ? root + " " + volume_label(root) : root;
    browse_progress_mark(s.ctx);
  }
  s.drive_count = s.ctx.last + 1;
}

// The entries after the drives go; the folder is left and only the drives stay.
void folder_not_readable(BrowserScreen& s) {
  s.describe_pending = false;
  s.info = "Disk not readable";
  for (int i = s.drive_count; i <= s.ctx.last; ++i) s.entries[i] = BrowseEntry{};
  s.ctx.last = s.drive_count - 1;
  s.selected = s.top = 0;
  s.ctx.folder.clear();
}

// The root entry takes the caption of its drive, with the drive's label.
void add_root(BrowserScreen& s, const std::string& root) {
  BrowseEntry& e = browse_add_entry(s.ctx, s.entries);
  e.kind = BROWSE_ROOT;
  e.filename = root;
  const std::string label = volume_label(root);
  for (int i = 0; i < s.drive_count; ++i) {
    if (s.entries[i].filename != root) continue;
    if (!label.empty()) s.entries[i].caption = root + " " + label;
    e.caption = s.entries[i].caption;
    break;
  }
}

// One entry per step of the folder after the root. A documents folder of the
// other system stands for its whole path and replaces the steps before it.
void add_parent_chain(BrowserScreen& s, const std::string& root) {
  const int root_index = s.ctx.last;
  std::string collected;
  for (size_t i = root.size(); i < s.ctx.folder.size(); ++i) {
    collected += s.ctx.folder[i];
    if (collected.back() != '/') continue;
    if (collected == "My Documents/" || collected == "MYDOCU~1/") {
      for (int k = root_index + 1; k <= s.ctx.last; ++k) s.entries[k] = BrowseEntry{};
      s.ctx.last = root_index;
      BrowseEntry& e = s.entries[root_index];
      e = BrowseEntry{BROWSE_PARENT, s.ctx.folder.substr(0, i + 1), "My Documents/", ""};
    } else {
      BrowseEntry& e = browse_add_entry(s.ctx, s.entries);
      e.kind = BROWSE_PARENT;
      e.filename = collected;
    }
    collected.clear();
  }
}

// Subfolders first, then packages, each group by caption without regard to case.
void sort_listing(BrowserScreen& s) {
  auto first = std::find_if(s.entries.begin(), s.entries.begin() + s.ctx.last + 1, [](const BrowseEntry& e) {
    return e.kind == BROWSE_SUBFOLDER || e.kind == BROWSE_PACKAGE;
  });
  std::stable_sort(first, s.entries.begin() + s.ctx.last + 1, [](const BrowseEntry& a, const BrowseEntry& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    const std::string la = plat_lower(a.caption), lb = plat_lower(b.caption);
    return la != lb ? la < lb : a.caption < b.caption;
  });
}

// The first package, else the first subfolder, else the last step of the chain.
void place_cursor(BrowserScreen& s) {
  s.selected = s.top = 0;
  for (int i = s.drive_count; i <= s.ctx.last; ++i) {
    const int kind = s.entries[i].kind;
    if (kind == BROWSE_PACKAGE) {
      s.selected = i;
      break;
    }
    if ((kind == BROWSE_SUBFOLDER && s.entries[s.selected].kind != BROWSE_SUBFOLDER) || kind == BROWSE_PARENT ||
        kind == BROWSE_ROOT)
      s.selected = i;
  }
  s.top = std::clamp(s.top, s.selected - s.ctx.page, s.selected);
}

}  // namespace

void browser_fill_band(const BrowserScreen& s) {
  rectangle_page(5, 9 * s.ctx.page + 32, 310, 12, uicolors[UI_BOX_BACKGROUND0], view_page);
}

void browser_reread(BrowserScreen& s) {
  if (s.ctx.show_progress) browser_fill_band(s);
  s.ctx.progress_x = 0;
  s.ctx.last = s.read_labels ? -1 : s.drive_count - 1;
  for (size_t i = static_cast<size_t>(s.ctx.last + 1); i < s.entries.size(); ++i) s.entries[i] = BrowseEntry{};
  if (s.drive_count == 0 || s.ctx.last < 0) list_drives(s);
  s.read_labels = false;
  if (!s.ctx.folder.empty()) {
    const std::string& folder = s.ctx.folder;
    const std::string root = folder.substr(0, folder.find('/') + 1);
    std::vector<PlatDirEntry> probe;
    if (!plat_is_absolute(folder) || !drive_has_media(root) || !browse_read_folder(folder, probe)) {
      folder_not_readable(s);
      return;
    }
    add_root(s, root);
    add_parent_chain(s, root);
    browse_list_subfolders(s.ctx, s.entries);
    browse_list_folder(s.mask, BROWSE_ATTR_FILES + s.hidden_flag, s.ctx, s.entries);
    browse_list_folder("*.rpgdir", BROWSE_ATTR_FOLDER, s.ctx, s.entries);
  }
  for (int i = 0; i <= s.ctx.last; ++i)
    if (s.entries[i].caption.empty()) s.entries[i].caption = s.entries[i].filename;
  sort_listing(s);
  place_cursor(s);
  s.ctx.show_progress = true;
}
