#include "package/upgrade.h"

#include <vector>

#include "data/binsize.h"
#include "data/file_prims.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "package/fix_repairs.h"
#include "package/format_steps.h"
#include "package/lump_records.h"
#include "package/new_lumps.h"
#include "package/record_repairs.h"
#include "package/upgrade_log.h"
#include "package/upgrade_staging.h"
#include "platform/platform.h"

static constexpr int BSAVE_HEAD = 7;
static constexpr int GEN_FILE_WORDS = 500;

void write_upgraded_general_data() {
  std::string file = game_lump(".gen");
  std::vector<uint8_t> bytes = lump_file_bytes(file);
  if (bytes.size() < BSAVE_HEAD || bytes[0] != 0xFD) bytes.assign({0xFD, 0x99, 0x99, 0, 0, 0, 0});
  size_t words = std::max<size_t>(GEN_FILE_WORDS, (bytes.size() - BSAVE_HEAD) / 2);
  bytes.resize(BSAVE_HEAD + 2 * words, 0);
  for (int i = 0; i <= GEN_LAST; ++i) {
    bytes[BSAVE_HEAD + 2 * i] = static_cast<uint8_t>(gen[i] & 0xFF);
    bytes[BSAVE_HEAD + 2 * i + 1] = static_cast<uint8_t>((gen[i] >> 8) & 0xFF);
  }
  int length = static_cast<int>(2 * words);
  if ((bytes[5] | (bytes[6] << 8)) < std::min(length, 0xFFFF)) {
    bytes[5] = static_cast<uint8_t>(length & 0xFF);
    bytes[6] = static_cast<uint8_t>((length >> 8) & 0xFF);
  }
  write_lump_file(file, bytes);
}

static void upgrade_kept(int* font) {
  std::string probe = plat_path_join(working_folder, "writetest.tmp");
  if (!file_writable(probe)) {
    rpgfix(working_folder + " not writable");
    rpgfix("Making no attempt to upgrade");
    return;
  }
  plat_remove_file(probe);
  if (package_is_folder && !staging_begin()) return;
  run_format_steps(font);
  if (gen[GEN_FORMAT_VERSION] < GEN_CURRENT_FORMAT) {
    rpgfix("Bumping RPG format version number from " + std::to_string(gen[GEN_FORMAT_VERSION]) + " to " +
           std::to_string(GEN_CURRENT_FORMAT));
    gen[GEN_FORMAT_VERSION] = GEN_CURRENT_FORMAT;
  }
  add_new_lumps();
  run_fix_repairs();
  fix_all_record_counts();
  if (gen[GEN_ERROR_LEVEL] == 0) gen[GEN_ERROR_LEVEL] = 5;
  write_upgraded_general_data();
  if (package_is_folder) staging_commit();
}

void upgrade_package(int* font) {
  upgrade_log_area.ready = 0;
  // The steps look up each lump name many times, most of them missing, in a
  // folder only they change: one listing serves them, kept up to date as they
  // create and remove files; and the record sizes are read once, kept up to
  // date as they write them. Forgotten again however the steps end (a fatal
  // error may end the program).
  struct Kept {
    Kept() {
      plat_keep_listings(true);
      binsize_keep(true);
    }
    ~Kept() {
      plat_keep_listings(false);
      binsize_keep(false);
    }
  } kept;
  upgrade_kept(font);
}
