// A hand-made package as a package of the current format holds it, so that
// opening it upgrades nothing (and shows no upgrade lines): every record size
// in "binsize.bin" with the records at those sizes, every one-time repair
// recorded as done, the lumps the upgrade would otherwise create, and the
// general data's error level and password layout of a current package.
#pragma once

#include "tests/support/package_builder.h"

// The package with those lumps added or brought to the current sizes: ".map"
// records of 40 bytes become 64, ".say" of 400 become 412, ".stf" of 64 become
// 84; "palettes.bin" from the 6-bit ".mas"; one vehicle when there is none;
// the default UI colours for each master palette; gen word 86 (0: script
// errors shown from level 0) and word 5. A package that holds "binsize.bin" already is returned as it is.
PackageBuilder current_format(const PackageBuilder& package);
