/*
 * Copies the demo package as it is, then rebuilds it lump by lump with the title lump replaced, so
 * the two packages differ in title alone.
 */
#include "tests/game/browser_packages.h"

#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "tests/support/package_builder.h"
#include "tests/support/test_support.h"

void write_browser_packages(const std::string& folder) {
  const std::vector<uint8_t> demo = read_file(DEMO_PACKAGE);
  write_file(folder + "/demo.rpg", demo);
  // "browse.txt": the title's length word, then its characters; 80 bytes.
  const std::string title = "Another Quest";
  // The zeroes serve as the length word's high byte and fill the space after the 13 characters.
  std::vector<uint8_t> browse(80, 0);
  browse[0] = static_cast<uint8_t>(title.size());
  std::copy(title.begin(), title.end(), browse.begin() + 2);
  const PackageBuilder lumps = PackageBuilder::from_archive(demo);
  PackageBuilder other;
  for (const auto& [name, data] : lumps.lumps()) other.add(name, plat_lower(name) == "browse.txt" ? browse : data);
  other.write_rpg(folder + "/other.rpg");
}
