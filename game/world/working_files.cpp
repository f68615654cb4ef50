#include "game/world/working_files.h"

#include <algorithm>
#include <vector>

#include "data/game_paths.h"
#include "platform/platform.h"

// Deletes by directory entry: only regular files and links themselves.
static void delete_files_of(const std::string& folder) {
  if (folder.empty()) return;
  std::vector<PlatDirEntry> entries;
  if (!plat_list_dir(folder, entries)) return;
  for (const PlatDirEntry& e : entries)
    if (e.is_link || e.is_regular) plat_remove_file(plat_path_join(folder, e.name));
}

static bool lies_in(const std::string& path, const std::string& folder) {
  size_t slash = path.find_last_of('/');
  std::string parent = slash == std::string::npos ? "" : path.substr(0, slash);
  std::string f = folder;
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  return !f.empty() && parent == f;
}

// A package folder is the user's: of its files only those this run made go.
static void delete_created_files_of(const std::string& folder) {
  for (const std::string& path : created_working_files)
    if (lies_in(path, folder)) plat_remove_file(path);  // never a folder
}

void delete_working_files_in(const std::string& working, const std::string& temp, bool package_is_folder) {
  if (package_is_folder)
    delete_created_files_of(working);
  else
    delete_files_of(working);
  std::erase_if(created_working_files, [&](const std::string& p) { return lies_in(p, working); });
  if (temp != working) delete_files_of(temp);
}
