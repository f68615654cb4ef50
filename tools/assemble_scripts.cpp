// The script assembler as a command:
//   assemble_scripts SOURCE OUTPUT_FOLDER
// writes the compiled scripts, "plotscr.lst" and "lookup1.bin" of the source
// into the folder (see tools/script_assembler.h for the text form).
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/script_assembler.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: assemble_scripts SOURCE OUTPUT_FOLDER\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "assemble_scripts: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream source;
  source << in.rdbuf();
  std::vector<AssembledFile> files;
  std::string error;
  if (!assemble_scripts(source.str(), files, error) || !write_assembled_files(files, argv[2], error)) {
    std::fprintf(stderr, "assemble_scripts: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
