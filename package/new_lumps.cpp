/*
 * Adds the lumps a package does not have yet and passes the record lumps to resize_lump_records. A
 * lump's own presence is the usual marker: when it exists, the step that would create it leaves it
 * alone. The steps share gen, which supplies record counts and receives new ones; its counts are
 * limited before they size a new file. Their order in add_new_lumps matters, because later steps
 * rely on lumps and sizes set up by earlier ones.
 */
#include "package/new_lumps.h"

#include <algorithm>
#include <set>
#include <vector>

#include "data/binsize.h"
#include "data/debug_log.h"
#include "data/file_prims.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/lumps.h"
#include "data/menus.h"
#include "data/packed_strings.h"
#include "data/temp_folder.h"
#include "data/uicolors.h"
#include "data/util.h"
#include "gfx/palette.h"
#include "menus/menu_defs.h"
#include "package/edit_password.h"
#include "package/lump_records.h"
#include "package/record_repairs.h"
#include "package/upgrade_log.h"
#include "platform/platform.h"

const char* const ARCHINYM_VERSION_TEXT = "VELDARIS 1.0(previous)";

// Returns the prefix unchanged when it holds just lower-case letters, digits, '_' and '-', else an
// empty string: "my_game-2" passes, "My Game" fails on its capitals and its space. The caller
// takes the empty result as the sign to write no file.
std::string archinym_line_for(const std::string& prefix) {
  if (prefix.empty()) return "";
  for (char c : prefix)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return "";
  return prefix;
}

static void add_archinym() {
  std::string file = working_lump("archinym.lmp");
  if (file_exists(file)) return;
  std::string prefix = pathlastpart(game_prefix);
  std::string line = archinym_line_for(prefix);
  if (line.empty()) {
    debug("add_archinym: lump prefix '" + prefix + "' is not a plain name; archinym.lmp not written");
    return;
  }
  rpgfix("generate default archinym.lmp");
  std::string text = line + "\n" + ARCHINYM_VERSION_TEXT + "\n";
  write_lump_file(file, std::vector<uint8_t>(text.begin(), text.end()));
}

static void add_vehicles() {
  std::string veh = game_lump(".veh");
  if (file_exists(veh)) return;
  rpgfix("add vehicle data");
  std::string defaults = find_program_file("veldaris.new");
  if (defaults.empty()) return;
  // The default lump is unpacked into the temporary folder, copied to the package's own name and
  // then removed there. The early returns leave GEN_LAST_VEHICLE as it was.
  if (unlump_matching(defaults, "veldaris.veh", temp_folder) != UNLUMP_OK) return;
  std::string copy = temp_folder + "veldaris.veh";
  if (!file_exists(copy)) return;
  write_lump_file(veh, lump_file_bytes(copy));
  plat_remove_file(copy);
  gen[GEN_LAST_VEHICLE] = 2;
}

static constexpr int OLD_ATTACK_BYTES = 80;
static constexpr int ENEMY_BYTES = 320;

// The missing "attack.bin" is also the sign that the enemy words need clearing: words 17 to 52 are
// zeroed in the same call and left alone once the file exists.
static void add_attack_extension() {
  std::string file = working_lump("attack.bin");
  if (file_exists(file)) return;
  rpgfix("Init extended attack data...");
  setbinsize(BINSIZE_ATTACK, curbinsize(BINSIZE_ATTACK));
  // One zero record per attack the package holds.
  int attacks = std::min(gen[GEN_LAST_ATTACK] + 1, lump_record_count(game_lump(".dt6"), OLD_ATTACK_BYTES));
  // With 199 in gen and 150 attacks in the ".dt6" lump, 150 zero records are written. A negative
  // count becomes 0 and gives an empty file.
  write_lump_file(file, std::vector<uint8_t>(static_cast<size_t>(std::max(attacks, 0)) * curbinsize(BINSIZE_ATTACK), 0));
  rpgfix("Re-init recycled enemy data...");
  edit_lump_records(game_lump(".dt1"), ENEMY_BYTES, gen[GEN_LAST_ENEMY], [](int, LumpRecord& rec) {
    for (int w = 17; w <= 52; ++w) rec.set_word(w, 0);
  });
}

static constexpr int OLD_SONGS = 100;
static constexpr int SONG_NAME_CHARS = 30;

// The ".sng" lump: text fields separated by commas or line breaks, quotes dropped.
static void read_old_song_names(std::string (&names)[OLD_SONGS]) {
  std::vector<uint8_t> bytes = lump_file_bytes(game_lump(".sng"));
  int n = 0;
  std::string field;
  // An empty field still takes up a number, so later names keep their song: a,,b gives name 0 = a,
  // name 1 empty and name 2 = b.
  auto end_field = [&] {
    if (n < OLD_SONGS) names[n++] = field;
    field.clear();
  };
  for (size_t i = 0; i < bytes.size() && n < OLD_SONGS; ++i) {
    char c = static_cast<char>(bytes[i]);
    if (c == ',' || c == '\n') {
      end_field();
    } else if (c != '\r' && c != '"') {
      field += c;
    }
  }
  // The last name may have no line break after it; an empty remainder is not counted as a field.
  if (!field.empty()) end_field();
}

// Searches down from 99 and returns the first number that has a name, an old numbered lump or a
// midi file. Song 0 is not tested, so a package with that one alone gives -1, and add_song_names
// then keeps the count already in gen.
int last_named_song(const std::string (&names)[100]) {
  // The working folder is listed once: a file not among its names (in any
  // case) needs no lookup, where each would list the folder again.
  std::vector<PlatDirEntry> entries;
  const bool listed = plat_list_dir(working_folder, entries);
  std::set<std::string> lower_names;
  for (const PlatDirEntry& e : entries) lower_names.insert(plat_lower(e.name));
  const std::string base = pathlastpart(game_prefix);
  // The listing can answer for the old lumps just when they lie directly in the working folder.
  // Otherwise, or when the listing failed, may_exist says yes and file_exists decides.
  const bool prefix_listed = listed && plat_path_join(working_folder, base) == game_prefix;
  auto may_exist = [&](bool in_listing, const std::string& name) {
    return !in_listing || lower_names.count(plat_lower(name)) > 0;
  };
  for (int n = OLD_SONGS - 1; n >= 1; --n) {
    const std::string old_lump = "." + std::to_string(n), midi = "song" + std::to_string(n) + ".mid";
    if (!names[n].empty() || (may_exist(prefix_listed, base + old_lump) && file_exists(game_prefix + old_lump)) ||
        (may_exist(listed, midi) && file_exists(working_lump(midi))))
      return n;
  }
  return -1;
}

static void add_song_names() {
  std::string file = working_lump("songdata.bin");
  if (file_exists(file)) return;
  rpgfix("Upgrading Song Name format...");
  std::string names[OLD_SONGS];
  read_old_song_names(names);
  int last = last_named_song(names);
  if (last >= 0) gen[GEN_LAST_SONG] = last;
  // 32 bytes match the 16 words written per song below. A count of 500 in gen is clamped to 99 and
  // gives 100 records; -1 gives an empty file.
  setbinsize(BINSIZE_SONGDATA, 32);
  // Names exist for the old songs only: a wild count writes no more records.
  int records = std::clamp(gen[GEN_LAST_SONG], -1, OLD_SONGS - 1) + 1;
  std::vector<uint8_t> out;
  for (int s = 0; s < records; ++s) {
    int rec[16] = {};
    int max_chars = SONG_NAME_CHARS;
    write_packed_string(names[s], rec, 0, max_chars);
    for (int w : rec) {
      out.push_back(static_cast<uint8_t>(w & 0xFF));
      out.push_back(static_cast<uint8_t>((w >> 8) & 0xFF));
    }
  }
  write_lump_file(file, out);
}

static void add_master_palettes() {
  if (gen[GEN_MASTER_PALETTE] < 0) gen[GEN_MASTER_PALETTE] = 0;
  std::string file = working_lump("palettes.bin");
  if (!file_exists(file)) {
    rpgfix("Upgrading Master Palette format...");
    loadpalette(master_palette, 0);
    // The header has to be there before savepalette adds palette 0. Its words are stored low byte
    // first, so 0, 3 is 3 * 256 = 768.
    write_lump_file(file, {4, 0, 0, 3});  // header size 4, record size 768
    savepalette(master_palette, 0);
  }
  // Runs for packages that already had "palettes.bin" too, after a negative GEN_MASTER_PALETTE has
  // been raised to 0.
  write_old_master_palette();
}

static void add_default_menus() {
  MenuFiles files{working_lump("menus.bin"), working_lump("menuitem.bin")};
  // "menuitem.bin" alone decides: when it exists no default menu is made, even if "menus.bin" is
  // missing.
  if (file_exists(files.menuitem_file)) return;
  rpgfix("Creating default menu file...");
  MenuDef menu;
  create_default_main_menu(menu);
  SaveMenuData(files, menu, 0);
}

// The last master palette "palettes.bin" holds (header 4 bytes, 768 per palette).
static int last_master_palette() {
  long long size = plat_file_size(working_lump("palettes.bin"));
  // 1540 bytes are 4 + 2 * 768, so the last palette is 1. A file of 5 to 771 bytes holds no whole
  // palette and gives -1, which the caller raises to 0.
  return size > 4 ? static_cast<int>((size - 4) / 768) - 1 : 0;
}

static void add_ui_colours() {
  std::string file = working_lump("uicolors.bin");
  if (!file_exists(file)) write_lump_file(file, {});
  int have = lump_record_count(file, getbinsize(BINSIZE_UICOLORS));
  // One record per master palette, and no more than the package has palettes.
  int last = std::min(gen[GEN_LAST_MASTER_PALETTE], std::max(last_master_palette(), 0));
  if (have >= last + 1) return;
  rpgfix("Adding default UI colors...");
  int colours[UI_COLOR_COUNT];
  OldDefaultUIColors(colours);
  // Starts after the records already present, so colours stored earlier are kept: have = 1 and
  // last = 2 writes records 1 and 2.
  for (int n = have; n <= last; ++n) SaveUIColors(colours, n);
}

// add_master_palettes must come before add_ui_colours, which takes its limit from the size of
// "palettes.bin". "uicolors.bin" is resized before that step too, since its records are counted by
// dividing the file size by the recorded record size.
void add_new_lumps() {
  add_archinym();
  add_vehicles();
  binsize_record_all();
  add_attack_extension();
  add_song_names();
  add_master_palettes();
  resize_lump_records(working_lump("attack.bin"), BINSIZE_ATTACK);
  resize_lump_records(game_lump(".stf"), BINSIZE_STF);
  resize_lump_records(working_lump("songdata.bin"), BINSIZE_SONGDATA);
  resize_lump_records(working_lump("sfxdata.bin"), BINSIZE_SFXDATA);
  resize_lump_records(game_lump(".map"), BINSIZE_MAP);
  resize_lump_records(working_lump("menus.bin"), BINSIZE_MENUS);
  resize_lump_records(working_lump("menuitem.bin"), BINSIZE_MENUITEM);
  add_default_menus();
  resize_lump_records(working_lump("uicolors.bin"), BINSIZE_UICOLORS);
  resize_lump_records(game_lump(".say"), BINSIZE_SAY);
  add_ui_colours();
  // A value of 256 marks the newest layout, so the password is moved once. The old text is read
  // first, as the argument, while this word still holds its length; after write_password it would
  // be 256 and read as no password. Of 18 to 20 characters the first 17 are kept.
  if (gen[GEN_OLD_PASSWORD_A] < 256) write_password(read_old_password());
}
