// Remembered map states: a map's properties, NPCs, tiles and pass map kept in
// the temporary folder so the map keeps its changes for the rest of the game.
// Files are named by map_state_filename and one suffix per part: "_map.tmp"
// (gmap, 33 ints), "_l.tmp" (npc_instances, 301 x 10 ints), "_n.tmp" (fields
// 0..14 of npc_defs, 100 x 15 ints), all 4-byte little-endian, and "_t.tmp" and
// "_p.tmp" (tile layers and pass map in the tile-map file format).
#pragma once

#include <string>

// temp_folder + prefix + n: the common start of the five names of map (or slot) n.
std::string map_state_filename(int n, const std::string& prefix);
// Writes the parts named by MapPartBit bits, in bit order.
void save_map_state(int n, int bits, const std::string& prefix);
// Reads the parts named by bits back, in the same order (see the readers below).
void load_map_state(int n, int bits, const std::string& prefix, bool no_fallback);
// Deletes the files of the parts named by bits of map n under the prefix "map".
void delete_map_state(int n, int bits);
// When the game state is reset: deletes every remembered state file of the
// temporary folder ("map" or "state", a number and a part's suffix, in any case).
void purge_map_state_files();

// Writers of one part of map n under a prefix ("map" or "state"). Each writes
// the whole file under a fresh name and then puts it in place, so no stale
// tail is left and a failed write (logged) keeps the old file.
void save_map_tmp(int n, const std::string& prefix);
void save_npcl_tmp(int n, const std::string& prefix);
void save_npcd_tmp(int n, const std::string& prefix);
void save_tiles_tmp(int n, const std::string& prefix);
void save_pass_tmp(int n, const std::string& prefix);
// Readers of one part. A missing file, or one that does not fit (another length,
// logged; tiles or pass map of another size than the current map's package
// lump), loads the part from the package unless no_fallback is set, when the
// part is left as it is. Values get the checks of the package's lumps.
void load_map_tmp(int n, const std::string& prefix, bool no_fallback);
void load_npcl_tmp(int n, const std::string& prefix, bool no_fallback);
void load_npcd_tmp(int n, const std::string& prefix, bool no_fallback);
void load_tiles_tmp(int n, const std::string& prefix, bool no_fallback);
void load_pass_tmp(int n, const std::string& prefix, bool no_fallback);
