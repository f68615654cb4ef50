// Compiled scripts for tests, made by our script assembler from its text form
// (tools/script_assembler.h). A source that does not assemble fails the test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/script_assembler.h"

class PackageBuilder;

// Every file of the source: the scripts, then "plotscr.lst" and "lookup1.bin".
std::vector<AssembledFile> assembled(const std::string& source);
// The bytes of one of them ("5.hsz"); empty (and a failure) when there is none.
std::vector<uint8_t> assembled_file(const std::string& source, const std::string& name);
// Writes every file of the source into the folder.
void write_scripts(const std::string& source, const std::string& folder);
// The source in a package: the script files lumped as prefix + ".hsp", and
// "plotscr.lst" and "lookup1.bin" as lumps of their own, or inside the ".hsp"
// too when lists_in_hsp is set.
void add_scripts(PackageBuilder& package, const std::string& prefix, const std::string& source,
                 bool lists_in_hsp = false);
