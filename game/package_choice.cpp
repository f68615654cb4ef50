/*
 * Decides which package to play and where the current folder and saved game go, from paths and the
 * state of the file system. choose_package tries the command line first and then a package beside
 * the program, and carries along the refused entries whether or not one is found. The other two
 * choices start from the resulting game path and fall back when its folder is not writable. Paths
 * are split at forward slashes, so command-line entries are normalized first.
 */
#include "game/package_choice.h"

#include "data/debug_log.h"
#include "platform/platform.h"

// "a/b.rpg" gives "a", "/b.rpg" gives "/", and a bare name gives "", which the callers take as no
// folder.
static std::string folder_part(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

static std::string without_extension(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder name: "my.games/quest" has no extension to
  // cut.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

static bool ends_with_rpg(const std::string& path) {
  // The length is tested first because size() - 4 would wrap round on a shorter path.
  return path.size() >= 4 && plat_lower(path.substr(path.size() - 4)) == ".rpg";
}

bool folder_is_package(const std::string& folder) {
  return plat_is_dir(folder) && plat_is_file(plat_find_case_insensitive(folder, "archinym.lmp"));
}

// A folder is played in place, so it is also the working folder.
static PackageChoice folder_package(const std::string& folder) {
  PackageChoice c;
  c.found = true;
  c.game_path = folder;
  c.working_folder = folder;
  c.package_given = true;
  c.package_is_folder = true;
  return c;
}

// working_folder stays empty: the caller unpacks the file into a folder of its own.
static PackageChoice file_package(const std::string& path) {
  PackageChoice c;
  c.found = true;
  c.game_path = path;
  c.package_given = true;
  return c;
}

// Rule 1: the command-line entries in order; notes each one passed over.
static PackageChoice scan_command_line(const std::vector<std::string>& cmdline_files, const std::string& current_folder,
                                       std::vector<RefusedEntry>& refused) {
  for (size_t i = 1; i < cmdline_files.size(); ++i) {
    std::string entry = plat_normalize_slashes(cmdline_files[i]);
    if (entry.empty()) continue;
    if (!plat_is_absolute(entry)) entry = plat_path_join(current_folder, entry);
    while (entry.size() > 1 && entry.back() == '/') entry.pop_back();
    if (ends_with_rpg(entry) && plat_is_file(entry)) return file_package(entry);
    if (plat_is_dir(entry)) {
      if (folder_is_package(entry)) return folder_package(entry);
      refused.push_back({cmdline_files[i], "the folder holds no archinym.lmp, so it is not a game package"});
      break;  // a folder that is no package ends the scan
    }
    // Unlike an unplayable folder, a wrong or missing file does not end the scan; the next entry
    // is tried.
    refused.push_back({cmdline_files[i], plat_exists_nofollow(entry) ? "it is not a .rpg file or a game package folder"
                                                                     : "there is no such file or folder"});
  }
  return PackageChoice{};
}

// Rule 2: a package named like the program, beside it.
static PackageChoice beside_program(const std::string& program_folder, const std::string& program_base_name) {
  // Without the test for an empty name this would look for a file called just ".rpg".
  if (plat_lower(program_base_name) == "game" || program_base_name.empty()) return PackageChoice{};
  std::string rpg = plat_path_join(program_folder, program_base_name + ".rpg");
  if (plat_is_file(rpg)) return file_package(rpg);
  std::string dir = plat_path_join(program_folder, program_base_name + ".rpgdir");
  if (folder_is_package(dir)) return folder_package(dir);
  return PackageChoice{};
}

PackageChoice choose_package(const std::vector<std::string>& cmdline_files, const std::string& current_folder,
                             const std::string& program_folder, const std::string& program_base_name) {
  std::vector<RefusedEntry> refused;
  PackageChoice c = scan_command_line(cmdline_files, current_folder, refused);
  if (!c.found) c = beside_program(program_folder, program_base_name);
  // Attached last, because c may have been replaced by the result of beside_program, whose own
  // list is empty.
  c.refused = std::move(refused);
  return c;
}

std::string choose_current_folder(const std::string& game_path, const std::string& program_folder,
                                  const std::string& documents_folder) {
  std::string p = folder_part(game_path);
  if (!p.empty() && plat_folder_writable(p)) return p;
  if (!program_folder.empty() && plat_folder_writable(program_folder)) return program_folder;
  // The last resort, returned without testing that it is writable.
  return documents_folder;
}

std::string choose_save_file(const std::string& game_path, const std::string& documents_folder) {
  // "/games/quest.rpg" and "/games/quest.rpgdir" both give "/games/quest.sav".
  std::string beside = without_extension(game_path) + ".sav";
  std::string p = folder_part(game_path);
  if (p.empty() || plat_folder_writable(p)) return beside;
  // p is not empty here, so there is a slash, and without_extension cuts only after it.
  // "/games/quest.sav" becomes "quest.sav" in the documents folder.
  size_t slash = beside.find_last_of('/');
  std::string in_docs = plat_path_join(documents_folder, beside.substr(slash + 1));
  debug("package folder " + p + " is not writable; saving games in " + in_docs);
  return in_docs;
}
