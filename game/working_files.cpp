#include "game/working_files.h"

#include <vector>

#include "platform/platform.h"

// Working files are made in lower case, so the comparison is exact.
static std::string extension_of(const std::string& name) {
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? "" : name.substr(dot + 1);
}

// Deletes by directory entry: only regular files and links themselves.
static void delete_files_of(const std::string& folder, bool only_temporary) {
  if (folder.empty()) return;
  std::vector<PlatDirEntry> entries;
  if (!plat_list_dir(folder, entries)) return;
  for (const PlatDirEntry& e : entries) {
    if (!e.is_link && !e.is_regular) continue;
    if (only_temporary) {
      std::string ext = extension_of(e.name);
      if (ext != "tmp" && ext != "bmd") continue;
    }
    plat_remove_file(plat_path_join(folder, e.name));
  }
}

void delete_working_files_in(const std::string& working, const std::string& temp, bool package_is_folder) {
  delete_files_of(working, package_is_folder);
  if (temp != working) delete_files_of(temp, false);
}
