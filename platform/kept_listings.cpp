// The folder listings that the case-insensitive lookup keeps during a step that
// looks up many names in a few folders (see plat_keep_listings).
#include <dirent.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace {

// The upgrade works in one folder at a time (the package and its staging copy),
// so a few listings are enough; the oldest gives way.
constexpr int KEPT_FOLDERS = 4;

struct KeptListing {
  bool used = false;
  std::string folder;
  std::vector<std::string> names;  // in the order the system gave them
};

bool keeping = false;
KeptListing kept[KEPT_FOLDERS];
int next_kept = 0;

void forget_all() {
  for (KeptListing& k : kept) {
    k.used = false;
    k.names.clear();
  }
}

KeptListing* kept_for(std::string_view folder) {
  for (KeptListing& k : kept)
    if (k.used && k.folder == folder) return &k;
  return nullptr;
}

bool listed(const KeptListing& k, std::string_view name) {
  for (const std::string& n : k.names)
    if (n == name) return true;
  return false;
}

// A listed name that matches the name in any case.
bool listed_in_any_case(const KeptListing& k, std::string_view name) {
  for (const std::string& n : k.names)
    if (plat_same_name_any_case(n, name)) return true;
  return false;
}

// The path's folder and name, as views into it.
void split_path(const std::string& path, std::string_view& folder, std::string_view& name) {
  std::string_view p(path);
  size_t slash = p.find_last_of('/');
  if (slash == std::string_view::npos) {
    folder = {};
    name = p;
    return;
  }
  folder = slash == 0 ? p.substr(0, 1) : p.substr(0, slash);
  name = p.substr(slash + 1);
}

}  // namespace

void plat_keep_listings(bool on) {
  keeping = on;
  forget_all();
}

const std::vector<std::string>* plat_kept_listing(const std::string& folder, const std::string& name) {
  // A name with a folder part is looked up in another folder than the one listed.
  if (!keeping || name.empty() || name.find('/') != std::string::npos) return nullptr;
  if (KeptListing* k = kept_for(folder)) return &k->names;
  DIR* d = opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return nullptr;
  KeptListing& k = kept[next_kept];
  next_kept = (next_kept + 1) % KEPT_FOLDERS;
  k.used = true;
  k.folder = folder;
  k.names.clear();
  while (dirent* e = readdir(d)) k.names.push_back(e->d_name);
  closedir(d);
  return &k.names;
}

void plat_names_changed() {
  if (keeping) forget_all();
}

void plat_name_opened_for_writing(const std::string& path, bool opened) {
  if (!keeping) return;
  std::string_view folder, name;
  split_path(path, folder, name);
  KeptListing* k = kept_for(folder);
  // Opening a name already listed creates nothing; a failed opening may still
  // have created it, and nothing is assumed.
  if (!k || listed(*k, name)) return;
  if (!opened) {
    forget_all();
    return;
  }
  // A name differing from a listed one only in case: which of them a lookup
  // finds first depends on where the system lists the new one.
  if (listed_in_any_case(*k, name)) {
    k->used = false;
    k->names.clear();
    return;
  }
  k->names.emplace_back(name);
}

void plat_name_removed(const std::string& path) {
  if (!keeping) return;
  std::string_view folder, name;
  split_path(path, folder, name);
  KeptListing* k = kept_for(folder);
  if (!k) return;
  // The other names keep their order.
  for (size_t i = 0; i < k->names.size(); ++i)
    if (k->names[i] == name) {
      k->names.erase(k->names.begin() + static_cast<long>(i));
      return;
    }
}

bool plat_kept_absent(const std::string& path) {
  if (!keeping) return false;
  std::string_view folder, name;
  split_path(path, folder, name);
  if (name.empty()) return false;
  const KeptListing* k = kept_for(folder);
  // A folder on a file system that ignores case would open another case too.
  return k && !listed_in_any_case(*k, name);
}
