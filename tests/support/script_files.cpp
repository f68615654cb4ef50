/*
 * Assembles script source in memory, then hands the files to a test as bytes, in a folder or
 * inside a package. Each function goes through assembled, so a bad source is reported there.
 */
#include "tests/support/script_files.h"

#include <gtest/gtest.h>

#include "tests/support/package_builder.h"

std::vector<AssembledFile> assembled(const std::string& source) {
  std::vector<AssembledFile> files;
  std::string error;
  // ADD_FAILURE marks the test failed without stopping it, so callers still get whatever files
  // holds.
  if (!assemble_scripts(source, files, error)) ADD_FAILURE() << "the script source does not assemble: " << error;
  return files;
}

std::vector<uint8_t> assembled_file(const std::string& source, const std::string& name) {
  for (const AssembledFile& f : assembled(source))
    if (f.name == name) return f.bytes;
  ADD_FAILURE() << "the script source makes no " << name;
  return {};
}

void write_scripts(const std::string& source, const std::string& folder) {
  std::string error;
  if (!write_assembled_files(assembled(source), folder, error)) ADD_FAILURE() << error;
}

void add_scripts(PackageBuilder& package, const std::string& prefix, const std::string& source, bool lists_in_hsp) {
  // The ".hsp" lump is itself a lumped archive, so a second builder gathers its contents.
  PackageBuilder hsp;
  for (const AssembledFile& f : assembled(source)) {
    if (!lists_in_hsp && (f.name == "plotscr.lst" || f.name == "lookup1.bin"))
      package.add(f.name, f.bytes);
    else
      hsp.add(f.name, f.bytes);
  }
  package.add(prefix + ".hsp", hsp.archive_bytes());
}
