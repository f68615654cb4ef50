// The demo's compiled scripts: tools/demo/scripts.txt assembled by our script
// assembler into the script package "demo.hsp" with "plotscr.lst" and
// "lookup1.bin", and hooked in by tools/demo/script_hooks.txt (the new-game
// script, and the scripts NPC definitions run; those definitions are read back
// from the map lumps already written and saved again).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/general_data.h"
#include "data/lumps.h"
#include "data/npcs.h"
#include "platform/platform.h"
#include "tools/make_demo.h"
#include "tools/script_assembler.h"

namespace {

// Splits the assembled files two ways: the two tables go straight to the demo through
// write_demo_lump, while each script is written into the "scripts" folder and named in lumps.lst,
// from which lumpfiles builds the package. A table therefore never appears in the list.
bool write_script_package(Demo& d, const std::vector<AssembledFile>& files) {
  std::string folder = plat_path_join(d.out_folder, "scripts");
  plat_makedir(folder);
  std::string list = plat_path_join(folder, "lumps.lst");
  {
    // The enclosing block closes this stream, so the whole list is on disk before lumpfiles is
    // given its path.
    std::ofstream l(list, std::ios::trunc);
    for (const AssembledFile& f : files) {
      if (f.name == "plotscr.lst" || f.name == "lookup1.bin") {
        if (!write_demo_lump(d, f.name, f.bytes)) return false;
        continue;
      }
      std::ofstream out(plat_path_join(folder, f.name), std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
      l << f.name << "\r\n";
    }
  }
  d.lumps.push_back("demo.hsp");
  return lumpfiles(list, plat_path_join(d.out_folder, "demo.hsp"), folder);
}

// Loads a map's whole definition table, changes one entry and saves the table back, so the map's
// lump must exist by now. Map numbers are padded to two digits: 7 gives "demo.n07", 12 gives
// "demo.n12".
bool hook_npc_script(Demo& d, int map, int def, int script, int argument) {
  if (map < 0 || map > 99 || def < 0 || def >= NPC_DEF_COUNT) return false;
  std::string lump = plat_path_join(d.out_folder, std::string("demo.n") + (map < 10 ? "0" : "") + std::to_string(map));
  static NPCType defs[NPC_DEF_COUNT];
  LoadNPCDefinitions(lump, defs);
  defs[def].script = script;
  defs[def].script_arg = argument;
  return SaveNPCDefinitions(lump, defs);
}

// Each line is one hook: "newgame 5" stores script 5 in the general data, and "npc 3 2 7 0" gives
// definition 2 of map 3 the script 7 with argument 0. An unknown key or a missing number fails,
// but hooks from earlier lines stay applied.
bool apply_hooks(Demo& d) {
  std::vector<std::string> lines;
  if (!read_lines(plat_path_join(d.src, "script_hooks.txt"), lines)) return false;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    std::string key;
    int a = 0, b = 0, c = 0, e = 0;
    in >> key;
    if (key == "newgame" && in >> a) {
      d.gen[GEN_NEWGAME_SCRIPT] = a;
    } else if (key == "npc" && in >> a >> b >> c >> e) {
      if (!hook_npc_script(d, a, b, c, e)) return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

bool make_demo_scripts(Demo& d) {
  std::ifstream in(plat_path_join(d.src, "scripts.txt"));
  std::stringstream source;
  source << in.rdbuf();
  std::vector<AssembledFile> files;
  std::string error;
  // Inserting rdbuf() above does not set a failure on the input stream, so a failed state here
  // comes from opening the file. The error text is still empty then, which selects the fallback
  // message.
  if (!in || !assemble_scripts(source.str(), files, error)) {
    std::fprintf(stderr, "make_demo: scripts.txt: %s\n", error.empty() ? "cannot be read" : error.c_str());
    return false;
  }
  return write_script_package(d, files) && apply_hooks(d);
}
