/*
 * Raises a package's format version step by step up to 6, rewriting lumps and general data on the
 * way. The version word in gen drives the run: a step stores its new number there and the next
 * test in run_format_steps picks it up, so an old package passes through the rest of the chain in
 * one call. The steps do not check the version themselves. Record lumps are edited in place, while
 * doors, font, tile animations and palettes are built in memory and written out.
 */
#include "package/format_steps.h"

#include <vector>

#include "data/binsize.h"
#include "data/bsave.h"
#include "data/doors.h"
#include "data/file_prims.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/map_lumps.h"
#include "data/records.h"
#include "gfx/fonts.h"
#include "gfx/layer_tilesets.h"
#include "package/edit_password.h"
#include "package/lump_records.h"
#include "package/upgrade_log.h"

// These are separate tests and not an else-if chain, so a package at version 3 runs the last three
// steps here. A version below 0 or above 5 runs none.
void run_format_steps(int* font) {
  if (gen[GEN_FORMAT_VERSION] == 0) format_step_0_to_1();
  if (gen[GEN_FORMAT_VERSION] == 1) format_step_1_to_2(font);
  if (gen[GEN_FORMAT_VERSION] == 2) format_step_2_to_3();
  if (gen[GEN_FORMAT_VERSION] == 3) format_step_3_to_4();
  if (gen[GEN_FORMAT_VERSION] == 4) format_step_4_to_5();
  if (gen[GEN_FORMAT_VERSION] == 5) format_step_5_to_6();
}

// Text-box record bytes of the fields format 0 lacked.
static constexpr int SAY_CONDITION_BYTE = 305;  // 21 words from an odd byte
static constexpr int SAY_FLAG_BYTE = 348;       // low byte of word 174
static constexpr int SAY_CHOICE_BYTE = 349;     // + 18 per choice, 15 characters
static constexpr int SAY_LAST_BOX = 999;

void format_step_0_to_1() {
  rpgfix("Ancient Pre-1999 format (1)");
  gen[GEN_FORMAT_VERSION] = 1;
  rpgfix("Flushing New Text Data...");
  // The fixed last box 999 may lie past the end of the lump, as edit_lump_records visits just the
  // records the file holds.
  edit_lump_records(game_lump(".say"), getbinsize(BINSIZE_SAY), SAY_LAST_BOX, [](int, LumpRecord& rec) {
    // Words 13 to 18 of the group cover bytes 331 to 342. They start at an odd byte, which
    // set_word cannot address, so they are cleared bytewise.
    for (int k = 13; k <= 18; ++k) {
      rec.set_byte(SAY_CONDITION_BYTE + 2 * k, 0);
      rec.set_byte(SAY_CONDITION_BYTE + 2 * k + 1, 0);
    }
    // The size is tested first because bytes is indexed directly here, without the range check of
    // set_byte. The lower four bits go and the upper four stay: 0x35 becomes 0x30.
    if (rec.bytes.size() > static_cast<size_t>(SAY_FLAG_BYTE)) rec.set_byte(SAY_FLAG_BYTE, rec.bytes[SAY_FLAG_BYTE] & 0xF0);
    // The two texts cover bytes 349 to 363 and 367 to 381. Words 182 and 191, cleared next, are
    // the two bytes right after each text: 364 and 365, then 382 and 383.
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < 15; ++i) rec.set_byte(SAY_CHOICE_BYTE + 18 * c + i, 0);
    rec.set_word(182, 0);
    rec.set_word(191, 0);
    for (int w = 192; w <= 199; ++w) rec.set_word(w, 0);
  });
}

// Format 1 kept the doors of 20 maps in one BSAVE lump, 300 values per map.
static constexpr int OLD_DOOR_MAPS = 20;
static constexpr int DOOR_VALUES = 300;

// Without an old lump the twenty zero records are still written, so the ".dox" lump covers these
// maps either way.
static void convert_doors() {
  rpgfix("Updating Door Format...");
  // Zero where the old lump has no values (or there is no old lump).
  std::vector<int> old(OLD_DOOR_MAPS * DOOR_VALUES, 0);
  std::string dor = game_lump(".dor");
  bool have = file_exists(dor);
  if (have) loadbsave(dor, old, "No doors");
  // One record of 300 words per map, the 20 written in one step.
  record_buffer_setup(old, DOX_RECORD_BYTES, -1);
  record_buffer_store_records(game_lump(".dox"), 0, OLD_DOOR_MAPS);
}

// The default font overwrites the caller's buffer, is saved to the package and then goes to
// fonts_from_bitmap, so the running game and the package use the same one.
static void enforce_default_font(int* font) {
  rpgfix("Enforcing default font");
  std::span<int> f(font, DEFAULT_FONT_WORDS);
  getdefaultfont(f);
  savebsave(game_lump(".fnt"), f, 2 * DEFAULT_FONT_WORDS);
  fonts_from_bitmap(font);
}

static void default_tile_animations() {
  rpgfix("rpgfix:Making AniMaptiles Backward Compatible");
  int tap[TAP_RECORD_WORDS] = {};
  for (int p = 0; p < 2; ++p) {
    // The record holds two equal blocks, at words 0 and 20. In each block ops fill words 2 to 5
    // and vals words 11 to 14; apart from word 0 the rest stays zero.
    int* a = tap + 20 * p;
    a[0] = 112;
    const int ops[4] = {5, 3, 5, 4}, vals[4] = {3, 1, 3, 1};
    for (int k = 0; k < 4; ++k) {
      a[2 + k] = ops[k];
      a[11 + k] = vals[k];
    }
  }
  // The same record for tilesets 0-14, written in one step.
  constexpr int TILESETS = 15;
  std::vector<int> records;
  for (int t = 0; t < TILESETS; ++t) records.insert(records.end(), tap, tap + TAP_RECORD_WORDS);
  record_buffer_setup(records, TAP_RECORD_BYTES, -1);
  record_buffer_store_records(game_lump(".tap"), 0, TILESETS);
}

// Tile 158 of the first layer became 206; the map's other layers stay as stored.
static void retile_map(const std::string& file) {
  std::vector<uint8_t> bytes = lump_file_bytes(file);
  if (bytes.size() < 11) return;
  // Width and height are stored low byte first at bytes 7 and 9, and the tiles start at 11. A 64
  // by 64 map has its first layer in bytes 11 to 4106; a shorter file is followed just to its own
  // end.
  long w = static_cast<int16_t>(bytes[7] | (bytes[8] << 8));
  long h = static_cast<int16_t>(bytes[9] | (bytes[10] << 8));
  if (w <= 0 || h <= 0) return;
  size_t end = std::min(bytes.size(), 11 + static_cast<size_t>(w * h));
  bool changed = false;
  for (size_t i = 11; i < end; ++i)
    if (bytes[i] == 158) {
      bytes[i] = 206;
      changed = true;
    }
  if (changed) write_lump_file(file, bytes);
}

void format_step_1_to_2(int* font) {
  rpgfix("June 18 1999 format (2)");
  gen[GEN_FORMAT_VERSION] = 2;
  convert_doors();
  enforce_default_font(font);
  default_tile_animations();
  // Only maps the package holds: a wild map count visits no more.
  for (int m = 0, last = last_map_in_package(); m <= last; ++m) {
    std::string file = map_lump_name(m, "t");
    if (!file_exists(file)) continue;
    rpgfix(" map " + std::to_string(m));
    retile_map(file);
  }
}

void format_step_2_to_3() {
  rpgfix("July 8 1999 format (3)");
  gen[GEN_FORMAT_VERSION] = 3;
  move_password_2_to_3();
  rpgfix("Put record count defaults in GEN...");
  const int defaults[14] = {40, 149, 79, 29, 119, 149, 99, 14, 200, 59, 500, 1000, 99, 999};
  // The fourteen defaults go into consecutive words and replace whatever was there.
  for (int i = 0; i < 14; ++i) gen[GEN_LAST_HERO_SPRITE + i] = defaults[i];
}

static constexpr int OLD_ATTACK_BYTES = 80;
static constexpr int ATTACK_BITS_WORD = 20;

void format_step_3_to_4() {
  rpgfix("Sept 15 2000 format (4)");
  gen[GEN_FORMAT_VERSION] = 4;
  rpgfix("Clearing New Attack Bitsets...");
  edit_lump_records(game_lump(".dt6"), OLD_ATTACK_BYTES, gen[GEN_LAST_ATTACK], [](int, LumpRecord& rec) {
    // Bit 60 has to be copied to word 18 before the loops below clear it. Counted from word 20 it
    // is bit 12 of word 23. Bit 59 is in neither loop and keeps its value.
    rec.set_word(18, rec.bit(ATTACK_BITS_WORD, 60) ? 1 : 0);
    rec.set_bit(ATTACK_BITS_WORD, 2, false);
    for (int b = 21; b <= 58; ++b) rec.set_bit(ATTACK_BITS_WORD, b, false);
    for (int b = 60; b <= 63; ++b) rec.set_bit(ATTACK_BITS_WORD, b, false);
  });
  setbit(gen, GEN_OPTION_BITS, 6, 0);
  setbit(gen, GEN_OPTION_BITS, 7, 0);
}

static constexpr int OLD_PALETTES = 100;
static constexpr int PAL16_WORDS = 8;

void format_step_4_to_5() {
  rpgfix("March 31 2001 format (5)");
  gen[GEN_FORMAT_VERSION] = 5;
  rpgfix("Upgrading 16-color Palette Format...");
  std::string pal = game_lump(".pal");
  std::vector<int> old(OLD_PALETTES * PAL16_WORDS, 0);
  loadbsave(pal, old, "16-color palletes missing from " + game_prefix);
  int last = OLD_PALETTES - 1;
  // Drops the all-zero palettes at the end. The loop stops at palette 0 without testing it, hence
  // the separate test after it: when that one is zero too, the full 100 are kept.
  while (last > 0) {
    bool empty = true;
    for (int i = 0; i < PAL16_WORDS; ++i) empty = empty && old[last * PAL16_WORDS + i] == 0;
    if (!empty) break;
    --last;
  }
  if (last == 0) {
    bool empty = true;
    for (int i = 0; i < PAL16_WORDS; ++i) empty = empty && old[i] == 0;
    if (empty) last = OLD_PALETTES - 1;
  }
  rpgfix("Last used palette is " + std::to_string(last));
  std::vector<uint8_t> out;
  auto put = [&out](int v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  };
  // Eight header words, 16 bytes, come before the palettes of 16 bytes each. With last = 12 the
  // new file has 16 + 13 * 16 = 224 bytes.
  put(4444);
  put(last);
  for (int i = 0; i < 6; ++i) put(0);
  for (int i = 0; i < (last + 1) * PAL16_WORDS; ++i) put(old[i]);
  write_lump_file(pal, out);
}

static constexpr int FORMATION_BYTES = 80;

void format_step_5_to_6() {
  rpgfix("Thistlewood format (6)");
  edit_lump_records(game_lump(".for"), FORMATION_BYTES, gen[GEN_LAST_FORMATION], [](int, LumpRecord& rec) {
    rec.set_word(34, 0);
    rec.set_word(35, 0);
  });
  gen[GEN_FORMAT_VERSION] = 6;
}
