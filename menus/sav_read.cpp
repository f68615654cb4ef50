// Restoring a game from a slot of the saved-game file. The slot is outside
// input: every number that names something of the package is checked, and one
// that names nothing is replaced by a neutral value (counted, logged once).
#include <algorithm>
#include <array>

#include "data/bitset.h"
#include "data/debug_log.h"
#include "data/general_data.h"
#include "data/heroes.h"
#include "data/npcs.h"
#include "data/tags.h"
#include "data/util.h"
#include "menus/sav_records.h"
#include "menus/saved_games.h"
#include "menus/shop_stock.h"
#include "script/script_variables.h"
#include "game/world/caterpillar.h"
#include "game/world/current_map.h"
#include "game/world/inventory.h"
#include "game/world/money.h"
#include "game/world/party.h"
#include "game/world/vehicle_state.h"
#include "game/world/walls.h"

namespace {

constexpr int TILE = 20;
constexpr int PICTURE_STATS = 3;
// Stats 0..13, hence 14 words a row. The three stats after them are in record B and are restored
// by restore_pictures.
constexpr int SAVED_STATS = STAT_WEAPON_PIC + 1;

// Counts what a slot held that the package does not have.
struct Checked {
  int refused = 0;
  // Gives v when it lies in lo..hi, both ends included; otherwise counts it and gives the
  // fallback. The fallback is not checked itself, so the caller must pass one that is valid for
  // the field.
  int held(int v, int lo, int hi, int fallback) {
    if (v >= lo && v <= hi) return v;
    ++refused;
    return fallback;
  }
};

// Looked up at each call and not kept, because load_sav_slot reloads gen before any value is
// checked.
int last_of(int word) { return gen[word]; }

// Attack numbers are stored plus one: with 40 as the last attack, 41 still passes. 0 is an empty
// entry, and the negative entries -4..-1 and BATTLE_MENU_ITEMS do not depend on the package.
bool battle_menu_ok(int v) {
  return v == 0 || (v >= 1 && v <= last_of(GEN_LAST_ATTACK) + 1) || (v >= -4 && v <= -1) || v == BATTLE_MENU_ITEMS;
}

// The general-data words a saved game carries; the rest stay the package's.
void restore_gen(std::span<const int> a, Checked& c) {
  auto saved = [&](int w) { return a[SAV_A_GEN + w]; };
  for (int w = GEN_SUSPEND_BITS; w <= GEN_PLAY_SECONDS; ++w) gen[w] = saved(w);
  gen[GEN_TEXTBOX_BACKDROP] = saved(GEN_TEXTBOX_BACKDROP);
  for (int w = GEN_JOY_CALIBRATED; w <= GEN_STAT_CAP + 11; ++w) gen[w] = saved(w);
  // A size outside the inventory falls back to the one gen holds at this point, not to 0.
  gen[GEN_INVENTORY_SIZE] = c.held(saved(GEN_INVENTORY_SIZE), 0, INVENTORY_SLOTS - 1, gen[GEN_INVENTORY_SIZE]);
  // With this bit set, the two script numbers of the package stay in force and the saved ones are
  // ignored.
  if (!readbit(gen, GEN_MORE_OPTION_BITS, OPT2_KEEP_PACKAGE_SCRIPTS)) {
    gen[GEN_DEATH_SCRIPT] = saved(GEN_DEATH_SCRIPT);
    gen[GEN_LOADGAME_SCRIPT] = saved(GEN_LOADGAME_SCRIPT);
  }
}

void restore_slot_a(std::span<const int> a, int s, Checked& c) {
  for (int row = 0; row < 2; ++row)
    std::copy_n(a.begin() + SAV_A_STATS + (2 * s + row) * SAVED_STATS, SAVED_STATS, hero_stats[s][row]);
  // The copy above brings in this stat unchecked, so it is held afterwards. The two rows mean
  // different things here: the current row has the weapon's picture, the maximum row its palette,
  // where -1 is allowed.
  hero_stats[s][STAT_CUR][STAT_WEAPON_PIC] =
      c.held(hero_stats[s][STAT_CUR][STAT_WEAPON_PIC], 0, last_of(GEN_LAST_WEAPON_SPRITE), 0);
  hero_stats[s][STAT_MAX][STAT_WEAPON_PIC] =
      c.held(hero_stats[s][STAT_MAX][STAT_WEAPON_PIC], -1, last_of(GEN_LAST_PAL16), -1);
  for (int k = 0; k < BATTLE_MENU_ENTRIES; ++k) {
    int v = a[SAV_A_BATTLE_MENUS + BATTLE_MENU_ENTRIES * s + k];
    // The comma expression counts the refused entry and leaves 0, an empty entry, in its place.
    battle_menus[s][k] = battle_menu_ok(v) ? v : (++c.refused, 0);
  }
  // Lists lie SAV_SPELL_LIST_WORDS apart, whatever number of spells is taken from each. A spell
  // that is out of range becomes 0, and the others keep their positions.
  for (int list = 0; list < HERO_SPELL_LISTS; ++list)
    c.refused += sav_held_words(a.data() + SAV_A_SPELLS + SAV_SPELL_LIST_WORDS * (HERO_SPELL_LISTS * s + list),
                                HERO_SPELLS_PER_LIST, 0, last_of(GEN_LAST_ATTACK) + 1, spell_lists[s][list]);
  std::copy_n(a.begin() + SAV_A_LEVEL_MP + SPELL_LEVELS * s, SPELL_LEVELS, level_mp[s]);
  // Experience is kept as decimal text because one word holds only 16 bits. Text that is no number
  // counts as 0.
  for (int k = 0; k < 2; ++k)
    hero_exp[s][k] = parseintdefault(sav_get_text(a, SAV_A_EXP + SAV_EXP_CHARS * (2 * s + k), SAV_EXP_CHARS), 0);
  hero_names[s] = sav_get_text(a, SAV_A_NAMES + SAV_NAME_CHARS * s, SAV_NAME_CHARS);
  // Stored as item number plus one, with 0 for nothing worn: if the last item is 50, then 0..51
  // pass.
  for (int e = 0; e < EQUIP_SLOTS; ++e)
    hero_equipment[s][e] = c.held(a[SAV_A_EQUIPMENT + EQUIP_SLOTS * s + e], 0, last_of(GEN_LAST_ITEM) + 1, 0);
}

// Positions are stored relative to the map's offsets, which it gives to record B too.
void restore_a(std::span<const int> a, int& mode, int& dx, int& dy, Checked& c) {
  // Checked before the offsets are looked up. A refused map becomes map 0, and the positions then
  // use the offsets of map 0.
  current_map.map = c.held(a[SAV_A_MAP], 0, last_of(GEN_LAST_MAP), 0);
  sav_map_offsets(current_map.map, dx, dy);
  // With dx = 2, a saved x of 100 becomes 100 + 20 * 2 = 140. save_sav_slot subtracts the same
  // amount, so a changed map offset moves the saved positions along with it.
  caterpillar_x[0] = a[SAV_A_LEADER_X] + TILE * dx;
  caterpillar_y[0] = a[SAV_A_LEADER_Y] + TILE * dy;
  caterpillar_dir[0] = c.held(a[SAV_A_LEADER_DIR], 0, 3, 0);
  current_map.battle_counter = a[SAV_A_BATTLE_COUNTER];
  camera.x = a[SAV_A_CAMERA_X];
  camera.y = a[SAV_A_CAMERA_Y];
  // A negative amount becomes 0 and one above MONEY_LIMIT becomes the limit. Neither is counted as
  // refused.
  gold = std::clamp(parseintdefault(sav_get_text(a, SAV_A_GOLD, SAV_GOLD_CHARS), 0), 0, MONEY_LIMIT);
  restore_gen(a, c);
  int pos = SAV_A_NPCS;
  DeSerNPCLocations(npc_instances, pos, a, SAV_NPCS, dx, dy);
  // A pending move of more than one step is none the game makes: walking it on
  // would carry the NPC far off its map.
  for (NPCInstance& n : npc_instances) {
    // The fallback is the nearest limit, so a pending move of 45 becomes 20 and keeps its
    // direction.
    n.xgo = c.held(n.xgo, -TILE, TILE, std::clamp(n.xgo, -TILE, TILE));
    n.ygo = c.held(n.ygo, -TILE, TILE, std::clamp(n.ygo, -TILE, TILE));
  }
  std::copy_n(a.begin() + SAV_A_TAGS, SAV_TAG_WORDS, tag_bits);
  // Heroes are stored plus one and 0 is an empty slot. defaults_from_heroes relies on this check
  // when it loads definitions by these numbers.
  for (int s = 0; s < PARTY_SLOTS; ++s)
    party_slots[s] = c.held(a[SAV_A_PARTY + s], 0, last_of(GEN_LAST_HERO) + 1, 0);
  for (int s = 0; s < PARTY_SLOTS; ++s) restore_slot_a(a, s, c);
  // The mode word is also the first word of the packed block. 0 selects that block and 1 the
  // pairs, whose second part restore_b reads by the same mode. With another value no inventory
  // slot is read from either record.
  mode = a[SAV_A_INVENTORY_MODE];
  pos = SAV_A_INVENTORY_MODE;
  if (mode == 0) c.refused += DeSerInventoryPacked(a, pos);
  pos = SAV_A_INVENTORY;
  if (mode == 1) c.refused += DeSerInventory(a, pos, 0, SAV_PAIR_SPLIT - 1);
}

void restore_vehicle(std::span<const int> v, Checked& c) {
  VehicleState& st = vehicle_state;
  // The NPC number is checked before anything is assigned: a vehicle without a valid NPC is
  // cleared as a whole, not half restored.
  if (v[5] < 0 || v[5] >= NPC_INSTANCE_COUNT) {
    ++c.refused;
    clear_vehicle_state(st);
    return;
  }
  st.active = v[0] ? -1 : 0;
  st.npc = v[5];
  int* flags[] = {&st.mounting, &st.rising, &st.falling, &st.dismount, &st.cleanup, &st.ahead};
  // The order of the pointers is the bit order and must match fill_vehicle. A word of 5 has bits 0
  // and 2 set, which gives mounting and falling.
  for (int k = 0; k < 6; ++k) *flags[k] = (v[6] >> k) & 1 ? -1 : 0;
  st.old_speed = v[7];
  std::array<int, VEHICLE_RECORD_WORDS> words{};
  // Words 0..7 of the saved block hold the state read above, so only 8..21 belong to the vehicle's
  // record. The first eight words passed on stay 0.
  std::copy(v.begin() + 8, v.begin() + SAV_VEHICLE_WORDS, words.begin() + 8);
  vehicle_from_words(words, st.dat);
}

// Stats 14..16: the pictures, palettes and default weapon of each slot.
void restore_pictures(std::span<const int> b, Checked& c) {
  for (int s = 0; s < PARTY_SLOTS; ++s) {
    for (int row = 0; row < 2; ++row)
      std::copy_n(b.begin() + SAV_B_PICTURES + PICTURE_STATS * (2 * s + row), PICTURE_STATS,
                  hero_stats[s][row] + STAT_SPRITE);
    int (&cur)[HERO_STAT_SLOTS] = hero_stats[s][STAT_CUR];
    int (&max)[HERO_STAT_SLOTS] = hero_stats[s][STAT_MAX];
    // The current row holds the battle picture and the maximum row the walkabout picture, so each
    // is checked against its own last number.
    cur[STAT_SPRITE] = c.held(cur[STAT_SPRITE], 0, last_of(GEN_LAST_HERO_SPRITE), 0);
    max[STAT_SPRITE] = c.held(max[STAT_SPRITE], 0, last_of(GEN_LAST_WALKABOUT_SPRITE), 0);
    cur[STAT_PALETTE] = c.held(cur[STAT_PALETTE], -1, last_of(GEN_LAST_PAL16), -1);
    max[STAT_PALETTE] = c.held(max[STAT_PALETTE], -1, last_of(GEN_LAST_PAL16), -1);
    cur[STAT_DEFAULT_WEAPON] = c.held(cur[STAT_DEFAULT_WEAPON], 0, last_of(GEN_LAST_ITEM) + 1, 0);
  }
}

// Must follow restore_a, which supplies the inventory mode and the map offsets.
void restore_b(std::span<const int> b, int mode, int dx, int dy, Checked& c) {
  std::copy_n(b.begin() + SAV_B_STOCK, SHOP_COUNT * SHOP_THINGS, &shop_stock[0][0]);
  std::copy_n(b.begin() + SAV_B_LOCKS, 4, hero_locks);
  for (int k = 0; k < 3; ++k) {
    // Gives the trail entries 5, 10 and 15, the only ones besides the leader's that a slot holds.
    int e = 5 * (k + 1);
    caterpillar_x[e] = b[SAV_B_FOLLOWERS + 3 * k] + TILE * dx;
    caterpillar_y[e] = b[SAV_B_FOLLOWERS + 3 * k + 1] + TILE * dy;
    caterpillar_dir[e] = c.held(b[SAV_B_FOLLOWERS + 3 * k + 2], 0, 3, 0);
  }
  // The first call walks two separate runs, so its stride is 1. The second walks pairs, low then
  // high, so both pointers advance by 2.
  sav_join_halves(b.data() + SAV_B_GLOBALS_LOW, b.data() + SAV_B_GLOBALS_HIGH, 1, SAV_GLOBALS_LOW, script_globals);
  sav_join_halves(b.data() + SAV_B_GLOBALS_EXT, b.data() + SAV_B_GLOBALS_EXT + 1, 2, SCRIPT_GLOBALS - SAV_GLOBALS_LOW,
                  script_globals + SAV_GLOBALS_LOW);
  restore_vehicle(b.subspan(SAV_B_VEHICLE, SAV_VEHICLE_WORDS), c);
  // Without the mark these words are not taken, and load_sav_slot has defaults_from_heroes fill
  // the fields instead.
  if (b[SAV_B_PICTURE_MAGIC] == SAV_MAGIC) restore_pictures(b, c);
  if (b[SAV_B_BITS_MAGIC] == SAV_MAGIC) std::copy_n(b.begin() + SAV_B_HERO_BITS, PARTY_SLOTS * HERO_BIT_WORDS, &hero_bits[0][0]);
  int pos = SAV_B_INVENTORY;
  if (mode == 1) c.refused += DeSerInventory(b, pos, SAV_PAIR_SPLIT, INVENTORY_SLOTS - 1);
}

// Saves from before the pictures or hero bits were stored take them from the
// heroes' definitions.
void defaults_from_heroes(bool pictures, bool bits) {
  for (int s = 0; s < PARTY_SLOTS; ++s) {
    // Skips empty slots, as 0 would ask for hero -1 below.
    if (party_slots[s] <= 0) continue;
    HeroDef def;
    loadherodata(def, party_slots[s] - 1);
    if (pictures) {
      hero_stats[s][STAT_CUR][STAT_SPRITE] = def.BattleSprite;
      hero_stats[s][STAT_CUR][STAT_PALETTE] = def.BattlePal;
      hero_stats[s][STAT_MAX][STAT_SPRITE] = def.WalkaboutSprite;
      hero_stats[s][STAT_MAX][STAT_PALETTE] = def.WalkaboutPal;
      // The field holds the item plus one, the same form that restore_pictures checks.
      hero_stats[s][STAT_CUR][STAT_DEFAULT_WEAPON] = def.DefaultWeapon + 1;
    }
    if (bits) std::copy_n(def.Bits, 3, hero_bits[s]);
  }
}

}  // namespace

bool load_sav_slot(int slot) {
  if (!sav_slot_ok("load_sav_slot", slot)) return false;
  SavRecords records;
  // An unreadable slot counts as version 0, so it is turned away by the same test as an empty or
  // erased one.
  const int version = sav_read_slot(slot, records) ? records.a[SAV_A_VERSION] : 0;
  if (version != 2 && version != SAV_VERSION) {
    debug("load_sav_slot: slot " + std::to_string(slot) + " holds no saved game");
    return false;
  }
  // Runs only once the slot is accepted, so a refused load leaves the game's state alone. It must
  // come before the restoring, which checks against gen and overwrites only some of its words.
  reload_general_data();
  Checked c;
  int mode = 0, dx = 0, dy = 0;
  restore_a(records.a, mode, dx, dy, c);
  restore_b(records.b, mode, dx, dy, c);
  // Waits for both records, since the inventory pairs are split between them.
  refresh_inventory_texts();
  // Needs the party slots from restore_a. Pictures and bits are judged separately, so a slot may
  // lack either one.
  defaults_from_heroes(records.b[SAV_B_PICTURE_MAGIC] != SAV_MAGIC, records.b[SAV_B_BITS_MAGIC] != SAV_MAGIC);
  if (c.refused > 0)
    debug("load_sav_slot: " + std::to_string(c.refused) + " saved values name nothing of the package, replaced");
  // Replaced values do not make the load fail; they are only logged.
  return true;
}
