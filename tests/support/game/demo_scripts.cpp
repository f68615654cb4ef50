/*
 * Copies the package without its three script lumps, then adds newly assembled ones. The old lumps
 * are left out first so that none stays beside its replacement.
 */
#include "tests/support/game/demo_scripts.h"

#include "platform/platform.h"
#include "tests/support/script_files.h"
#include "tests/support/test_support.h"

PackageBuilder demo_package_with_scripts(const std::string& demo, const std::string& source, bool lists_in_hsp) {
  PackageBuilder in = PackageBuilder::from_archive(read_file(demo));
  PackageBuilder out;
  for (const auto& [name, data] : in.lumps()) {
    std::string n = plat_lower(name);
    if (n != "demo.hsp" && n != "plotscr.lst" && n != "lookup1.bin") out.add(name, data);
  }
  add_scripts(out, "demo", source, lists_in_hsp);
  return out;
}
