// Writing a game into a slot of the saved-game file.
#include <algorithm>
#include <array>

#include "data/debug_log.h"
#include "data/general_data.h"
#include "data/npcs.h"
#include "data/tags.h"
#include "menus/sav_records.h"
#include "menus/saved_games.h"
#include "menus/shop_stock.h"
#include "script/script_variables.h"
#include "game/world/caterpillar.h"
#include "game/world/current_map.h"
#include "game/world/inventory.h"
#include "game/world/map_properties.h"
#include "game/world/money.h"
#include "game/world/party.h"
#include "game/world/vehicle_state.h"
#include "game/world/walls.h"

namespace {

constexpr int MAP_OFFSET_X = 20, MAP_OFFSET_Y = 21;  // words of the ".map" record
constexpr int TILE = 20;
constexpr int PICTURE_STATS = 3;  // stats 14..16 in record B

// Expects a zeroed record: words that are not set here go into the file as 0.
void fill_a(std::span<int> a, int dx, int dy) {
  a[SAV_A_VERSION] = SAV_VERSION;
  a[SAV_A_MAP] = current_map.map;
  // The offsets are taken off here and put back by restore_a, so both sides must use the same
  // TILE.
  a[SAV_A_LEADER_X] = caterpillar_x[0] - TILE * dx;
  a[SAV_A_LEADER_Y] = caterpillar_y[0] - TILE * dy;
  a[SAV_A_LEADER_DIR] = caterpillar_dir[0];
  a[SAV_A_BATTLE_COUNTER] = current_map.battle_counter;
  a[SAV_A_CAMERA_X] = camera.x;
  a[SAV_A_CAMERA_Y] = camera.y;
  // Written as digits, since 70000 would not fit a 16-bit word. It takes five words here and the
  // other 20 are 0.
  sav_put_text(a, SAV_A_GOLD, SAV_GOLD_CHARS, std::to_string(gold));
  // Only gen 0..104 are copied. The rest of the 501 words reserved for gen stay 0, so restore_gen
  // must not take a word from beyond them.
  std::copy_n(gen, SAV_GEN_KEPT, a.begin() + SAV_A_GEN);
  int pos = SAV_A_NPCS;
  SerNPCLocations(npc_instances, pos, a, SAV_NPCS, dx, dy);
  std::copy_n(tag_bits, SAV_TAG_WORDS, a.begin() + SAV_A_TAGS);
  std::copy_n(party_slots, PARTY_SLOTS, a.begin() + SAV_A_PARTY);
  for (int s = 0; s < PARTY_SLOTS; ++s) {
    for (int row = 0; row < 2; ++row)
      std::copy_n(hero_stats[s][row], STAT_WEAPON_PIC + 1, a.begin() + SAV_A_STATS + (2 * s + row) * (STAT_WEAPON_PIC + 1));
    std::copy_n(battle_menus[s], BATTLE_MENU_ENTRIES, a.begin() + SAV_A_BATTLE_MENUS + BATTLE_MENU_ENTRIES * s);
    // The list's place is counted in steps of 25 words, not by its number of spells, to match
    // restore_slot_a.
    for (int list = 0; list < HERO_SPELL_LISTS; ++list)
      std::copy_n(spell_lists[s][list], HERO_SPELLS_PER_LIST,
                  a.begin() + SAV_A_SPELLS + SAV_SPELL_LIST_WORDS * (HERO_SPELL_LISTS * s + list));
    std::copy_n(level_mp[s], SPELL_LEVELS, a.begin() + SAV_A_LEVEL_MP + SPELL_LEVELS * s);
    for (int k = 0; k < 2; ++k)
      sav_put_text(a, SAV_A_EXP + SAV_EXP_CHARS * (2 * s + k), SAV_EXP_CHARS, std::to_string(hero_exp[s][k]));
    sav_put_text(a, SAV_A_NAMES + SAV_NAME_CHARS * s, SAV_NAME_CHARS, hero_names[s]);
    std::copy_n(hero_equipment[s], EQUIP_SLOTS, a.begin() + SAV_A_EQUIPMENT + EQUIP_SLOTS * s);
  }
  pos = SAV_A_INVENTORY_MODE;
  // This also sets the mode word to 1, so a load takes the pairs and not this block. The block
  // fills words 11956..14594 and ends right before the equipment; a longer one would overwrite it.
  SerInventoryPacked(a, pos);
  pos = SAV_A_INVENTORY;
  // 100 slots of two words fill 14800..14999, the very end of record A. Slots from 100 on go to
  // record B.
  SerInventory(a, pos, 0, SAV_PAIR_SPLIT - 1);
}

// Needs a zeroed block, because the flags are only or-ed into word 6. Words 1..4 are not set.
void fill_vehicle(std::span<int> v) {
  const VehicleState& st = vehicle_state;
  v[0] = st.active;
  v[5] = st.npc;
  // Bit k is the k-th flag of this list: rising and ahead alone give 2 + 32 = 34. The order must
  // stay that of restore_vehicle.
  const int flags[] = {st.mounting, st.rising, st.falling, st.dismount, st.cleanup, st.ahead};
  for (int k = 0; k < 6; ++k)
    if (flags[k]) v[6] |= 1 << k;
  v[7] = st.old_speed;
  std::array<int, VEHICLE_RECORD_WORDS> words;
  vehicle_to_words(st.dat, words);
  std::copy(words.begin() + 8, words.begin() + SAV_VEHICLE_WORDS, v.begin() + 8);
}

// Must be given the same offsets as fill_a, because a load applies one pair of offsets to both
// records.
void fill_b(std::span<int> b, int dx, int dy) {
  std::copy_n(&shop_stock[0][0], SHOP_COUNT * SHOP_THINGS, b.begin() + SAV_B_STOCK);
  std::copy_n(hero_locks, 4, b.begin() + SAV_B_LOCKS);
  for (int k = 0; k < 3; ++k) {
    int e = 5 * (k + 1);
    b[SAV_B_FOLLOWERS + 3 * k] = caterpillar_x[e] - TILE * dx;
    b[SAV_B_FOLLOWERS + 3 * k + 1] = caterpillar_y[e] - TILE * dy;
    b[SAV_B_FOLLOWERS + 3 * k + 2] = caterpillar_dir[e];
  }
  for (int g = 0; g < SAV_GLOBALS_LOW; ++g) {
    // A global of -2 is stored as 65534 and 65535. The cast to unsigned before the shift keeps the
    // high half within 0..65535.
    b[SAV_B_GLOBALS_LOW + g] = script_globals[g] & 0xFFFF;
    b[SAV_B_GLOBALS_HIGH + g] = static_cast<int>(static_cast<uint32_t>(script_globals[g]) >> 16);
  }
  for (int g = SAV_GLOBALS_LOW; g < SCRIPT_GLOBALS; ++g) {
    // The last global, 4095, ends at word 13679, just before the inventory pairs at 13680. There
    // is no room for more globals.
    b[SAV_B_GLOBALS_EXT + 2 * (g - SAV_GLOBALS_LOW)] = script_globals[g] & 0xFFFF;
    b[SAV_B_GLOBALS_EXT + 2 * (g - SAV_GLOBALS_LOW) + 1] = static_cast<int>(static_cast<uint32_t>(script_globals[g]) >> 16);
  }
  fill_vehicle(b.subspan(SAV_B_VEHICLE, SAV_VEHICLE_WORDS));
  // The mark makes a load take the pictures below and not those of the hero definitions. The mark
  // before the hero bits does the same for them.
  b[SAV_B_PICTURE_MAGIC] = SAV_MAGIC;
  for (int s = 0; s < PARTY_SLOTS; ++s)
    for (int row = 0; row < 2; ++row)
      std::copy_n(hero_stats[s][row] + STAT_SPRITE, PICTURE_STATS,
                  b.begin() + SAV_B_PICTURES + PICTURE_STATS * (2 * s + row));
  b[SAV_B_BITS_MAGIC] = SAV_MAGIC;
  std::copy_n(&hero_bits[0][0], PARTY_SLOTS * HERO_BIT_WORDS, b.begin() + SAV_B_HERO_BITS);
  int pos = SAV_B_INVENTORY;
  SerInventory(b, pos, SAV_PAIR_SPLIT, INVENTORY_SLOTS - 1);
}

}  // namespace

void sav_map_offsets(int map, int& dx, int& dy) {
  std::vector<int> record = read_map_record(map);
  // Each length is tested by itself: a record of 21 words gives dx, and dy stays 0.
  dx = static_cast<int>(record.size()) > MAP_OFFSET_X ? record[MAP_OFFSET_X] : 0;
  dy = static_cast<int>(record.size()) > MAP_OFFSET_Y ? record[MAP_OFFSET_Y] : 0;
}

bool save_sav_slot(int slot) {
  if (!sav_slot_ok("save_sav_slot", slot)) return false;
  int dx = 0, dy = 0;
  sav_map_offsets(current_map.map, dx, dy);
  // Starts out all zero, which both fill functions rely on.
  SavRecords records;
  fill_a(records.a, dx, dy);
  fill_b(records.b, dx, dy);
  if (sav_write_slot(slot, records)) return true;
  debug("save_sav_slot: slot " + std::to_string(slot) + " not saved");
  return false;
}
