// The rows of the package browser and what fills them: one folder's
// subfolders and packages, read with the platform's folder calls, each
// package's title and about line from its "browse.txt", and the progress marks
// drawn while a folder is read.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

// What a row is; its filename is what it adds to a path.
enum BrowseEntryKind {
  BROWSE_DRIVE = 0,      // a drive root ("/")
  BROWSE_PARENT = 1,     // one step of the chain down to the current folder, with its "/"
  BROWSE_SUBFOLDER = 2,  // a folder in the current folder
  BROWSE_PACKAGE = 3,    // a ".rpg" file or ".rpgdir" folder
  BROWSE_ROOT = 4,       // the drive of the current folder
};

struct BrowseEntry {
  int kind = BROWSE_DRIVE;
  std::string filename;
  std::string caption;  // shown in the list
  std::string about;    // shown in the info line
};

// The attribute masks of a listing: hidden names (beginning with ".") are
// admitted with BROWSE_ATTR_HIDDEN, and BROWSE_ATTR_FOLDER lists folders only
// (hidden ones too) instead of files.
constexpr int BROWSE_ATTR_HIDDEN = 2;
constexpr int BROWSE_ATTR_FOLDER = 16;
constexpr int BROWSE_ATTR_FILES = 237;

// The entry list grows in blocks of this many rows.
constexpr int BROWSE_LIST_BLOCK = 256;

// The browser's state that the listing reads and moves on.
struct BrowseContext {
  std::string folder;       // the current folder with a trailing "/"; empty: only the drives
  std::string temp_folder;  // the private folder where "browse.txt" copies go
  int last = -1;            // the last used entry, -1 when none
  int page = 16;            // rows shown: page + 1
  bool show_progress = false;
  int progress_x = 0;
};

// A new entry after ctx.last (cleared), the list grown by a block when full.
BrowseEntry& browse_add_entry(BrowseContext& ctx, std::vector<BrowseEntry>& entries);

// Reads a folder's entries; false when it cannot be read. Names holding a
// line break are left out: no listing of this program ever shows them.
bool browse_read_folder(const std::string& folder, std::vector<PlatDirEntry>& out);

// Appends the subfolders of ctx.folder that are no packages: not "*.rpgdir"
// and not "*.tmp".
void browse_list_subfolders(BrowseContext& ctx, std::vector<BrowseEntry>& entries);

// Appends the packages of ctx.folder whose names match the mask (without
// regard to case) under the attribute mask, each with its title and about
// line. Only regular files are taken as files.
void browse_list_folder(const std::string& mask, int attributes, BrowseContext& ctx,
                        std::vector<BrowseEntry>& entries);

// The title (caption, the file name when it has none) and about line of one
// package. Only its "browse.txt" is extracted, into temp_folder, and the copy
// is gone again afterwards; a package without a whole 80-byte record keeps its
// file name and an empty about line.
void browse_describe_package(const std::string& package, const std::string& temp_folder, BrowseEntry& entry);

// After each entry read: when ctx.last is a multiple of 16 and the progress is
// shown, the bar on the shown page grows by a pixel and is presented.
void browse_progress_mark(BrowseContext& ctx);
