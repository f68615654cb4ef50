// The demo package with other scripts in place of its own, for tests that play
// scripts in the whole program.
#pragma once

#include <string>

#include "tests/support/package_builder.h"

// The package at demo with its script lump, names and trigger table replaced by
// those assembled from source (the lists inside the script lump when lists_in_hsp).
PackageBuilder demo_package_with_scripts(const std::string& demo, const std::string& source,
                                         bool lists_in_hsp = false);
