// The previews of the slot picker, read straight from the saved-game file.
#include <vector>

#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/heroes.h"
#include "data/map_lumps.h"
#include "data/names.h"
#include "data/records.h"
#include "menus/save_slot_menu.h"
#include "game/world/play_time.h"

namespace {

// A slot takes two of these records in a row, A at 2 * slot and B at 2 * slot + 1, so slot 3 is
// records 6 and 7. The word positions below count from 0 within one record of 15000 words.
constexpr int RECORD_BYTES = 30000;
constexpr int RECORD_WORDS = RECORD_BYTES / 2;
constexpr int SAVE_VERSION = 3;
constexpr int GEN_START = 34;               // gen word 0 in record A
constexpr int STATS_START = 3305;           // positions 0-3, row 0 then row 1, stats 0-13
constexpr int STATS_PER_ROW = 14;
constexpr int PARTY_START = 2763;           // party slots 0-40, hero id + 1
constexpr int NAMES_START = 11259;          // 17 words per party slot
constexpr int NAME_WORDS = 17, NAME_SHOWN = 16;
constexpr int PICTURE_MAGIC_AT = 6060;      // in record B
constexpr int PICTURES_START = 6061;        // stats 14-16 of both rows per slot
constexpr int MAGIC = 4444;
constexpr int BATTLE_SPRITE_KIND = 0;

// An index outside 0 to 14999 reads as 0, so a computed position can't run off the record.
int word(const std::vector<int>& rec, int w) { return w >= 0 && w < RECORD_WORDS ? rec[static_cast<size_t>(w)] : 0; }

// A position has two rows of 14 stats, 28 words together. Position 2, row 0, stat 12 is 3305 + 56
// + 0 + 12 = word 3373.
int stat_word(int position, int row, int stat) { return STATS_START + position * 2 * STATS_PER_ROW + row * STATS_PER_ROW + stat; }

std::string leader_name(const std::vector<int>& a, int position) {
  std::string name;
  for (int i = 0; i < NAME_SHOWN; ++i) {
    // One character per word. A 0 or a code above 254 is passed over and does not end the name, so
    // later characters still count.
    const int c = word(a, NAMES_START + NAME_WORDS * position + i);
    if (c >= 1 && c <= 254) name += static_cast<char>(c);
  }
  return name;
}

bool hero_in_package(int hero_plus_one) { return hero_plus_one >= 1 && hero_plus_one - 1 <= gen[GEN_LAST_HERO]; }

// The battle picture and palette of a filled position: the saved ones, or
// for a game saved without them, the hero's own.
void load_picture(const std::vector<int>& b, int position, int hero_plus_one, SpriteWithPalette& picture) {
  int sprite = 0, palette = 0;
  // The marker tells that record B holds picture words, six per position: position 3 has its
  // sprite at 6061 + 18 = 6079 and its palette at 6080.
  if (word(b, PICTURE_MAGIC_AT) == MAGIC) {
    sprite = word(b, PICTURES_START + position * 6);
    palette = word(b, PICTURES_START + position * 6 + 1);
  } else {
    HeroDef def;
    loadherodata(def, hero_plus_one - 1);
    sprite = def.BattleSprite;
    palette = def.BattlePal;
  }
  if (sprite < 0 || sprite > gen[GEN_LAST_HERO_SPRITE]) return;  // none in this package
  load_sprite_with_palette(picture, BATTLE_SPRITE_KIND, sprite, palette);
}

}  // namespace

void release_slot_preview(SlotPreview& preview) {
  for (SpriteWithPalette& p : preview.pictures) unload_sprite_with_palette(p);
}

void read_slot_preview(int slot, SlotPreview& preview) {
  // The pictures go back first: the assignment below overwrites the handles, and nothing could
  // unload them afterwards.
  release_slot_preview(preview);
  preview = SlotPreview{};
  if (slot < 0 || slot >= PICKER_SLOTS || save_file.empty()) return;
  std::vector<int> a(RECORD_WORDS, 0), b(RECORD_WORDS, 0);
  // The load names no buffer, so this call must come first to say where its words go; record B
  // does the same further down.
  record_buffer_setup(a, RECORD_BYTES, -1);
  record_buffer_load(save_file, 2 * slot, -1);
  if (a[0] != SAVE_VERSION) return;
  preview.present = true;
  preview.map = word(a, 1);
  preview.play_time = playtime_text(word(a, GEN_START + 51), word(a, GEN_START + 52), word(a, GEN_START + 53));
  for (int p = 0; p < PICKER_SLOTS; ++p) preview.heroes[p] = word(a, PARTY_START + p);
  // The first filled position leads. With all four empty this stays -1, and the name and level
  // texts stay empty.
  int leader = -1;
  for (int p = 0; p < PICKER_SLOTS && leader < 0; ++p)
    if (preview.heroes[p] > 0) leader = p;
  if (leader >= 0) {
    preview.leader_name = leader_name(a, leader);
    preview.level_text = read_global_string(43, "Level", 10) + " " + std::to_string(word(a, stat_word(leader, 0, 12)));
  }
  record_buffer_setup(b, RECORD_BYTES, -1);
  record_buffer_load(save_file, 2 * slot + 1, -1);
  for (int p = 0; p < PICKER_SLOTS; ++p)
    if (hero_in_package(preview.heroes[p])) load_picture(b, p, preview.heroes[p], preview.pictures[p]);
  if (preview.map >= 0 && preview.map <= gen[GEN_LAST_MAP]) preview.map_name = get_map_name(preview.map);
}
