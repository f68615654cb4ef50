// The package browser: a modal screen that lists the drives, the chain of
// folders down to the current folder, its subfolders and its game packages,
// and gives back the package the player chooses.
#pragma once

#include <string>
#include <vector>

#include "package/browse_entries.h"

// The folder the browser showed when it last closed (with a trailing "/");
// empty until it first runs. It lives for the whole program, so that the
// browser reopens where the player left it after a game.
extern std::string browse_last_folder;

// Tests, and a program started afresh: the browser forgets its last folder.
void browser_reset();

// One run of the screen.
struct BrowserScreen {
  BrowseContext ctx;
  std::vector<BrowseEntry> entries;
  std::string mask;  // the package files' mask
  int selected = 0, top = 0;
  int drive_count = 0;  // 0: the drives are listed afresh at the next reading
  bool read_labels = false;
  int hidden_flag = 0;  // 0, or BROWSE_ATTR_HIDDEN while hidden files are shown
  std::string info;
  bool describe_pending = false;
  std::string result;
  bool done = false;
};

// Start-up, when no package was given: the chosen package's full path (a
// ".rpgdir" without a trailing "/"), empty when the player leaves with Esc.
// An empty start_folder starts in browse_last_folder and stores the last
// folder there on leaving; a given one starts there and receives it. A
// fade_countdown of 1 starts from black and fades the first frame in; each
// tick lowers it. kind 7 (game packages) is the only kind; the help key is
// not used by the screen.
std::string browse_files(int kind, std::string& start_folder, const std::string& mask,
                         const std::string& temp_folder, int& fade_countdown, const std::string& help_key);

// The steps of browse_files, for its tests.
// Sets the screen up in the folder and reads it.
void browser_open(BrowserScreen& s, const std::string& folder, const std::string& mask, const std::string& temp_folder);
// Lists the folder again: the drives (kept unless drive_count is 0), the
// root, the parent chain, then the subfolders and packages in caption order;
// the cursor on the first package, else the first subfolder, else the folder
// itself. A folder that cannot be read says "Disk not readable" and leaves
// only the drives.
void browser_reread(BrowserScreen& s);
// One tick's keys after poll_keys; sets done (and result) when the screen ends.
void browser_keys(BrowserScreen& s);
// Draws the screen on draw_page.
void browser_draw(const BrowserScreen& s);
// While a folder or drive is read: clears the progress band of the shown page.
void browser_fill_band(const BrowserScreen& s);
