// What start-up calls in the upgrade and the version warning (the package
// browser is package/browser.h). Those screens arrive with their module.
#pragma once

// Brings the unpacked package up to the current format; may change the font.
void upgrade_package(int* font);
// Warns about a package of another format version.
void warn_package_version(int version, int gen95);
