/*
 * Brings the record files of an unpacked package into step with the numbers that describe them.
 * Record sizes are settled by rewriting the file with longer records and then storing the new
 * size. Record counts go the other way: the file's length is trusted and the number in gen is
 * corrected. The text box check takes its record size from the table that resize_lump_records
 * updates, so file and table must change together.
 */
#include "package/record_repairs.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "data/binsize.h"
#include "data/debug_log.h"
#include "data/file_prims.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/sprite_kinds.h"
#include "data/util.h"
#include "package/lump_records.h"
#include "package/upgrade_log.h"
#include "platform/platform.h"

std::string find_program_file(const std::string& name) {
  if (file_exists(name)) return name;
  std::string beside = plat_path_join(plat_program_folder(), name);
  if (file_exists(beside)) return beside;
  return "";
}

void resize_lump_records(const std::string& file, int kind) {
  int now = curbinsize(kind);
  int old = getbinsize(kind);
  if (now % 2 != 0)
    fatal_error("Oh noes! curbinsize(" + std::to_string(kind) + ")=" + std::to_string(now) +
                " please complain to the devs, who may have just done something stupid!");
  if (now < old)
    fatal_error("Oh noes! getbinsize(" + std::to_string(kind) + ") = " + std::to_string(old) + ", but new value " +
                std::to_string(now) +
                " is less than that! This probably means you are opening a new RPG file in an old version of the "
                "VELDARIS");
  // Equal sizes stop here, and so does a larger stored size if fatal_error returns, so records are
  // never shortened.
  if (old >= now) return;
  rpgfix(pathlastpart(file) + " record size = " + std::to_string(now));
  if (old > 0 && file_exists(file)) {
    std::vector<uint8_t> bytes = lump_file_bytes(file);
    // A torn last record counts when at least half of it is there: with old = 40, 100 bytes give 3
    // records, while 90 give 2 and the last 10 bytes are dropped.
    long records = std::lround(static_cast<double>(bytes.size()) / old);
    // Each record keeps its old bytes and is zero-padded to the new size.
    std::vector<uint8_t> out(static_cast<size_t>(records) * now, 0);
    for (long r = 0; r < records; ++r)
      for (int b = 0; b < old; ++b) {
        size_t from = static_cast<size_t>(r) * old + b;
        if (from < bytes.size()) out[static_cast<size_t>(r) * now + b] = bytes[from];
      }
    write_lump_file(file, out);
  }
  // Also makes a repeated call return early instead of padding the records again.
  setbinsize(kind, now);
}

void fix_record_count(int& count, int record_bytes, const std::string& file, const std::string& label,
                      int header_bytes, int count_offset) {
  if (record_bytes < 1 || !file_exists(file)) return;
  // count is the number of the last record, hence the + 1; an offset of -1 cancels it, so 5 means
  // 6 enemies but 5 backdrops.
  long long expected = static_cast<long long>(count) + count_offset + 1;
  // A negative header counts records the file does not hold: with -84 and 42-byte tag names, 126
  // bytes count as 210, which is 5 records instead of 3.
  long long length = plat_file_size(file) - header_bytes;
  if (length < 0) return;
  if (length % record_bytes != 0) {
    long long want = expected * record_bytes;
    std::string diff = length < want ? "file short by " + std::to_string(want - length) + " bytes"
                                     : "file long by " + std::to_string(length - want) + " bytes";
    debug("fix_record_count mismatch for " + label + " lump, " + std::to_string(length) +
          " is not evenly divisible by " + std::to_string(record_bytes) + " (" + diff + ")");
    // The torn record is completed, not cut: 650 bytes of 320-byte records leave 10 over, so 310
    // zeros make it 960, or 3 records.
    append_zero_bytes(file, record_bytes - length % record_bytes);
    long long size = plat_file_size(file);
    length = size - header_bytes;
    debug("Expanded " + label + " lump to " + std::to_string(size) + " bytes");
    if (length % record_bytes != 0) return;  // the padding could not be written
  }
  long long actual = length / record_bytes;
  if (actual != expected) {
    rpgfix("Adjusting record count for " + label + " lump, " + std::to_string(expected) + " -> " +
           std::to_string(actual) + " (" + std::to_string(actual - expected) + ")");
    count = static_cast<int>(actual - 1 - count_offset);
  }
}

void fix_sprite_record_count(int kind) {
  if (!sprite_kind_valid(kind)) return;
  const SpriteKindInfo& k = sprite_kinds[kind];
  // Half a byte per pixel, so 8 frames of 20 by 20 take 1600 bytes. The gen word goes by reference
  // and is corrected in place.
  fix_record_count(gen[k.last_set_gen], k.width * k.height * k.frames / 2, game_lump(".pt" + std::to_string(kind)),
                   k.name + " sprites", 0, 0);
}

void fix_all_record_counts() {
  for (int kind = 0; kind < SPRITE_KIND_COUNT; ++kind) fix_sprite_record_count(kind);
  struct Check {
    const char* label;
    const char* ext;
    int record_bytes;
    int word;
    int header_bytes;
    int offset;
  };
  const Check checks[] = {
      {"Tilesets", ".til", 64000, GEN_LAST_TILESET, 0, 0},
      {"Backdrops", ".mxs", 64000, GEN_BACKDROP_COUNT, 0, -1},
      {"Enemies", ".dt1", 320, GEN_LAST_ENEMY, 0, 0},
      {"Battle Formations", ".for", 80, GEN_LAST_FORMATION, 0, 0},
      {"16-color Palettes", ".pal", 16, GEN_LAST_PAL16, 16, 0},
      {"Text Boxes", ".say", getbinsize(BINSIZE_SAY), GEN_LAST_TEXTBOX, 0, 0},
      {"Vehicles", ".veh", 80, GEN_LAST_VEHICLE, 0, 0},
      {"Tag names", ".tmn", 42, GEN_LAST_NAMED_TAG, -84, 0},
      {"Items", ".itm", 200, GEN_LAST_ITEM, 0, 0},
  };
  for (const Check& c : checks)
    fix_record_count(gen[c.word], c.record_bytes, game_lump(c.ext), c.label, c.header_bytes, c.offset);
}
