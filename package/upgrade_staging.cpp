/*
 * Lets the upgrade steps work on a copy of a package folder by redirecting the global paths
 * between staging_begin and staging_commit. The saved paths, the list of copied names and the
 * length of created_working_files pass from one call to the other in file-scope variables, so only
 * one copy can be open at a time. An empty stage_folder means that none is open.
 */
#include "package/upgrade_staging.h"

#include <vector>

#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/temp_folder.h"
#include "data/util.h"
#include "package/lump_records.h"
#include "platform/platform.h"

static std::string package_folder, package_prefix, stage_folder;
static size_t notes_before = 0;
static std::vector<std::string> copied;  // the package's files when the copy was made

static std::vector<std::string> regular_files(const std::string& folder) {
  std::vector<PlatDirEntry> entries;
  std::vector<std::string> names;
  if (!plat_list_dir(folder, entries)) return names;
  // Subfolders and links are passed over here, so they are neither copied nor, at commit, deleted
  // from the package.
  for (const PlatDirEntry& e : entries)
    if (e.is_regular && !e.is_link) names.push_back(e.name);
  return names;
}

static void remove_stage() {
  for (const std::string& name : regular_files(stage_folder)) plat_remove_file(plat_path_join(stage_folder, name));
  plat_remove_dir(stage_folder);
}

bool staging_begin() {
  package_folder = working_folder;
  package_prefix = game_prefix;
  for (int tries = 0; tries < 100; ++tries) {
    std::string name = temp_folder + "upgrade" + std::to_string(temp_random_below(100000)) + ".tmp";
    // A name that cannot be made, such as one already taken, costs one try and another number is
    // drawn.
    if (plat_makedir(name, 0700) == 0) {
      stage_folder = name;
      break;
    }
  }
  if (stage_folder.empty()) {
    debug("staging_begin: cannot make a folder in " + temp_folder);
    return false;
  }
  copied = regular_files(package_folder);
  for (const std::string& name : copied) {
    if (!copy_lump_file(plat_path_join(package_folder, name), plat_path_join(stage_folder, name))) {
      debug("staging_begin: cannot copy " + name);
      remove_stage();
      // Cleared so that a later staging_commit does nothing.
      stage_folder.clear();
      return false;
    }
  }
  // Redirected only once every copy has succeeded, so the failure returns above need not restore
  // the paths.
  working_folder = stage_folder;
  game_prefix = plat_path_join(stage_folder, pathlastpart(package_prefix));
  notes_before = created_working_files.size();
  return true;
}

// Writes the staged file whole beside the target, then renames it over it.
static bool replace_whole(const std::string& staged, const std::string& target) {
  // The new file sits in the target's own folder because a rename cannot cross file systems.
  std::string fresh = target + ".upgrade-new";
  plat_remove_file(fresh);
  bool ok = copy_lump_file(staged, fresh, true);
  if (ok) ok = plat_replace_file(fresh, target);
  if (!ok) {
    plat_remove_file(fresh);
    debug("staging_commit: cannot write " + target);
  }
  return ok;
}

void staging_commit() {
  if (stage_folder.empty()) return;
  working_folder = package_folder;
  game_prefix = package_prefix;
  // Files the upgrade makes in a package folder are the package's own from now on.
  if (created_working_files.size() > notes_before) created_working_files.resize(notes_before);
  std::vector<std::string> staged = regular_files(stage_folder);
  for (const std::string& name : staged) {
    std::string staged_file = plat_path_join(stage_folder, name), target = plat_path_join(package_folder, name);
    if (same_file_bytes(staged_file, target)) continue;
    replace_whole(staged_file, target);
  }
  // Carries over deletions: a name copied at the start but gone from the copy was removed by the
  // upgrade. Files that appeared in the package folder since then are not in the list and stay.
  for (const std::string& name : copied) {
    bool kept = false;
    for (const std::string& s : staged) kept = kept || s == name;
    if (!kept) plat_remove_file(plat_path_join(package_folder, name));
  }
  copied.clear();
  remove_stage();
  stage_folder.clear();
}
