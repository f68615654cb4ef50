// The warning shown once per opened package whose format version is not the
// current one: too old (the upgrade could not run) or too new.
#pragma once

// The screen, then a key; version 10 returns at once. gen95 is the package's
// general-data word 95 (the same version, as start-up passes it).
void warn_package_version(int version, int gen95);
