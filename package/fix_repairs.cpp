/*
 * Runs a table of numbered one-time repairs over the package's lumps and general data. The table
 * is walked in order, and a repair whose bit is set is skipped; the others are logged, have their
 * bit written out and then run. Record edits go through edit_lump_records, which stops at the end
 * of the file, so a missing lump means no edits there while the bit still counts the repair as
 * done.
 */
#include "package/fix_repairs.h"

#include <vector>

#include "data/binsize.h"
#include "data/bitset.h"
#include "data/doors.h"
#include "data/file_prims.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/heroes.h"
#include "data/map_lumps.h"
#include "data/npcs.h"
#include "package/lump_records.h"
#include "package/upgrade_log.h"

// 80 bytes are 40 words, which is the 40 taken off word 65 below.
static constexpr int OLD_ATTACK_BYTES = 80;
static constexpr int ENEMY_BYTES = 320;
static constexpr int ATTACK_BITS_WORD = 20;
static constexpr int EXTENSION_BITS_WORD = 65 - 40;  // word 65 of an attack, in its "attack.bin" record

static void zero_ammunition() {
  edit_lump_records(working_lump("attack.bin"), curbinsize(BINSIZE_ATTACK), gen[GEN_LAST_ATTACK],
                    [](int, LumpRecord& rec) {
                      for (int w = 53; w <= 59; ++w) rec.set_word(w, 0);
                    });
}

// Two passes over the heroes. The first changes nothing and looks for a non-zero value in words
// 297 to 300; one such hero is enough to leave the whole file alone. Otherwise the second pass
// puts 24 in word 297 and -20 in word 299, and words 298 and 300 stay zero.
static void reset_hand_points() {
  std::string file = game_lump(".dt0");
  bool any = false;
  edit_lump_records(file, HERO_RECORD_BYTES, gen[GEN_LAST_HERO], [&any](int, LumpRecord& rec) {
    for (int w = 297; w <= 300; ++w) any = any || rec.word(w) != 0;
  });
  if (any) return;
  edit_lump_records(file, HERO_RECORD_BYTES, gen[GEN_LAST_HERO], [](int, LumpRecord& rec) {
    rec.set_word(297, 24);
    rec.set_word(299, -20);
  });
}

static void target_disable_old_stuns() {
  std::vector<int> stuns;
  edit_lump_records(game_lump(".dt6"), OLD_ATTACK_BYTES, gen[GEN_LAST_ATTACK], [&stuns](int r, LumpRecord& rec) {
    // An attack is picked when word 18 is 14 and the first attack bit is clear, unless word 5 is 5
    // or 6 and word 11 is zero or more. With word 5 = 5 and word 11 = -1 it is still picked.
    bool cure_formula = rec.word(5) == 5 || rec.word(5) == 6;
    if (rec.word(18) == 14 && !rec.bit(ATTACK_BITS_WORD, 0) && !(cure_formula && rec.word(11) >= 0))
      stuns.push_back(r);
  });
  if (stuns.empty()) return;
  // The numbers were collected in rising order, so stuns.back() is the highest and the edit can
  // stop there. Record r of "attack.bin" belongs to record r of the ".dt6" lump.
  edit_lump_records(working_lump("attack.bin"), getbinsize(BINSIZE_ATTACK), stuns.back(),
                    [&stuns](int r, LumpRecord& rec) {
                      for (int s : stuns)
                        if (s == r) rec.set_bit(EXTENSION_BITS_WORD, 12, true);
                    });
}

static void zero_enemy_fades() {
  edit_lump_records(game_lump(".dt1"), ENEMY_BYTES, gen[GEN_LAST_ENEMY], [](int, LumpRecord& rec) {
    rec.set_word(22, 0);
    rec.set_word(23, 0);
  });
}

// Among the links from door 0 without tag conditions the first stays; later
// ones that also lead to door 0 of map 0 are blank and disabled.
static void disable_blank_door_links() {
  for (int m = 0, last = last_map_in_package(); m <= last; ++m) {
    std::string file = map_lump_name(m, "d");
    if (!file_exists(file)) continue;
    DoorLink links[DOOR_LINK_COUNT];
    LoadDoorLinks(file, links);
    // The first link that passes the test uses up this flag wherever it leads. With three such
    // links, to door 0 of map 0, to map 5 and to door 0 of map 0 again, the third alone is
    // disabled.
    bool first = true, changed = false;
    for (DoorLink& l : links) {
      if (l.source != 0 || l.tag_condition1 != 0 || l.tag_condition2 != 0) continue;
      if (first) {
        first = false;
      } else if (l.dest_door == 0 && l.dest_map == 0) {
        l.source = -1;
        changed = true;
      }
    }
    if (changed) SaveDoorLinks(file, links, true);
  }
}

// The new sounds start as copies of the package's own accept and cancel sounds, so they follow
// whatever it had chosen for these.
static void default_sound_effects() {
  for (int w : {GEN_SFX_LEARN_SPELL, GEN_SFX_BUY, GEN_SFX_HIRE, GEN_SFX_SELL}) gen[w] = gen[GEN_SFX_ACCEPT];
  for (int w : {GEN_SFX_CANT_LEARN, GEN_SFX_CANT_BUY, GEN_SFX_CANT_SELL}) gen[w] = gen[GEN_SFX_CANCEL];
}

static void init_extended_npcs() {
  for (int m = 0, last = last_map_in_package(); m <= last; ++m) {
    std::string file = map_lump_name(m, "n");
    if (!file_exists(file)) continue;
    NPCType defs[NPC_DEF_COUNT];
    LoadNPCDefinitions(file, defs);
    // Definitions 0 to 35 are saved back as loaded. The later ones get zero in fields 0 to 14,
    // except field 1, which gets -1.
    for (int i = 36; i < NPC_DEF_COUNT; ++i) {
      SetNPCDefField(defs[i], 0, 0);
      SetNPCDefField(defs[i], 1, -1);
      for (int k = 2; k <= 14; ++k) SetNPCDefField(defs[i], k, 0);
    }
    SaveNPCDefinitions(file, defs);
  }
}

static void init_hero_portraits() {
  // The record count caps the hero number, so saving stays within the heroes already stored. A
  // missing lump gives 0 - 1 = -1 and the loop does nothing.
  int heroes = std::min(gen[GEN_LAST_HERO], lump_record_count(game_lump(".dt0"), HERO_RECORD_BYTES) - 1);
  for (int n = 0; n <= heroes; ++n) {
    HeroDef hero;
    loadherodata(hero, n);
    hero.PortraitSprite = -1;
    hero.PortraitPal = -1;
    saveherodata(hero, n);
  }
}

// Word 202 is bytes 404 and 405, so a record shorter than 406 bytes stays as it is: set_word
// ignores words past the end.
static void init_textbox_portraits() {
  edit_lump_records(game_lump(".say"), getbinsize(BINSIZE_SAY), gen[GEN_LAST_TEXTBOX],
                    [](int, LumpRecord& rec) { rec.set_word(202, -1); });
}

struct FixRepair {
  // The number of the fix bit, not the place in the table: the list goes from 11 to 13. Changing a
  // number would make packages repeat or miss that repair.
  int n;
  const char* text;
  void (*repair)();
};

static const FixRepair repairs[] = {
    {0, "Zero new ammunition data...", zero_ammunition},
    {1, "Reset hero hand points...", reset_hand_points},
    {2, "Target disabling old stun attacks...", target_disable_old_stuns},
    {3, "Initializing default enemy fade...", [] { gen[GEN_ENEMY_DEATH_ANIM] = 0; }},
    {4, "Initializing default enemy fade (per enemy)...", zero_enemy_fades},
    {5, "Enabling Simulate pushable NPC bug bitset...", [] { setbit(gen, GEN_MORE_OPTION_BITS, 0, 1); }},
    {6, "Store max item number in GEN...", [] { gen[GEN_LAST_ITEM] = 254; }},
    {7, "Disable redundant blank door links...", disable_blank_door_links},
    {8, "Set default soundeffects...", default_sound_effects},
    {9, "Initialize extended NPC data...", init_extended_npcs},
    {10, "Initialize hero portrait data...", init_hero_portraits},
    {11, "Initialize text box portrait data...", init_textbox_portraits},
    {13, "Initialize damage display time/distance data...",
     [] {
       gen[GEN_DAMAGE_DISPLAY_TICKS] = 7;
       gen[GEN_DAMAGE_DISPLAY_RISE] = 14;
     }},
};

void run_fix_repairs() {
  // Read once and kept open: no repair touches the file, and each fix is
  // recorded before it runs.
  int bits[1] = {fixbits_read()};
  FileHandle file;
  for (const FixRepair& f : repairs) {
    if (readbit(bits, 0, f.n) != 0) continue;
    rpgfix(f.text);
    setbit(bits, 0, f.n, 1);
    // Written before the repair starts, so a repair that was cut short is not tried again on the
    // next run.
    fixbits_write(bits[0], file);
    f.repair();
  }
}
