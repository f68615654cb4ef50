// The saved-game file: the writer's words checked against the layout, the
// reader on slots written by hand, a round trip, and the slot operations.
#include "menus/saved_games.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/general_data.h"
#include "data/npcs.h"
#include "data/tags.h"
#include "menus/sav_records.h"
#include "menus/shop_stock.h"
#include "platform/platform.h"
#include "script/script_variables.h"
#include "tests/menus/saved_game_fixture.h"
#include "game/world/caterpillar.h"
#include "game/world/current_map.h"
#include "game/world/inventory.h"
#include "game/world/money.h"
#include "game/world/party.h"
#include "game/world/vehicle_state.h"
#include "game/world/walls.h"

namespace {

// Checks the saved-game file from both ends. The writer test fills the game's globals, calls
// save_sav_slot and compares single words of the file, while the reader tests build slots with
// SaveBuilder, call load_sav_slot and compare the globals. A round trip joins the two, and the
// later tests cover slot numbers, erased slots, files that end early and script globals moved
// straight to and from the file. A slot is 60000 bytes: records A and B, each of 15000
// little-endian 16-bit words. The state is global, so the order of set-up, save or load, and check
// matters.
constexpr int A = SaveBuilder::A, B = SaveBuilder::B;

// The value a signed number has when its 16 bits are read back unsigned, so that -1 becomes 65535.
// Expected words that may be negative need it, such as a position less the map's offset.
int u16(int v) { return v & 0xFFFF; }

// Fills the raw entry only and leaves its text alone; used is -1 for true. The round trip relies
// on this when it looks for a text that only the load can have made.
void put_item(int slot, int item, int count) {
  inventory[slot].used = -1;
  inventory[slot].item_id = item;
  inventory[slot].num = count;
}

TEST_F(SavedGameTest, WriterPutsEachValueAtItsWordAndKeepsTheOtherSlots) {
  // The word at the very end of slot 3 makes the file reach its full four slots. Saving slot 1
  // then has neighbours on both sides to keep, and the file's size must not change.
  SaveBuilder().game(0).word(0, A, 1, 3).word(3, B, 14999, 0x1234).write(sav);
  const std::vector<uint8_t> before = read_file(sav);

  // Map 2 is the one with an offset. Positions are saved less that offset, so with a map at offset
  // 0 a writer that forgot the subtraction would still pass.
  current_map.map = 2;
  caterpillar_x[0] = 140, caterpillar_y[0] = 60, caterpillar_dir[0] = 2;
  // Entry 5 of the trail is the first follower. The leader goes to record A and the followers to
  // record B, so both are set.
  caterpillar_x[5] = 80, caterpillar_y[5] = 100, caterpillar_dir[5] = 3;
  current_map.battle_counter = 17;
  camera = {33, 44};
  gold = 1234567;
  gen[43] = 9;
  npc_instances[0] = {.x = 100, .y = 40, .id = 3, .dir = 1};
  tag_bits[126] = 0x1234;
  party_slots[0] = 2;
  hero_stats[0][STAT_CUR][STAT_LEVEL] = 7;
  hero_stats[0][STAT_MAX][STAT_HP] = 50;
  hero_stats[0][STAT_CUR][STAT_SPRITE] = 3;
  hero_stats[0][STAT_MAX][STAT_DEFAULT_WEAPON] = 9;
  hero_exp[0][0] = 123, hero_exp[0][1] = -456;
  hero_names[1] = "Bob";
  hero_bits[0][2] = 77;
  put_item(0, 3, 5);
  // Slot 150 lies past the 100 slots whose pairs fit at the end of record A. Its pair goes to
  // record B at word 13680 + 2 * (150 - 100) = 13780.
  put_item(150, 1, 2);
  shop_stock[1][2] = 6;
  hero_locks[3] = 5;
  // These four cover both ways a global is stored. Up to 1024 the low and high halves lie in two
  // separate blocks, and from 1025 on they lie side by side as a pair. 70000 is 1 * 65536 + 4464,
  // so it needs its high half.
  script_globals[5] = 70000;
  script_globals[6] = -1;
  script_globals[1025] = -2;
  script_globals[4095] = 123456;
  // Flags are -1 for true in memory but single bits in the file: rising is bit 1 and ahead is bit
  // 5, so their word is 2 + 32 = 34.
  vehicle_state.active = -1, vehicle_state.npc = 7, vehicle_state.rising = -1, vehicle_state.ahead = -1;
  vehicle_state.old_speed = 4, vehicle_state.dat.Speed = 10, vehicle_state.dat.PassThrough = -1;
  vehicle_state.dat.Elevation = 12;

  ASSERT_TRUE(save_sav_slot(1));
  const std::vector<uint8_t> after = read_file(sav);
  ASSERT_EQ(after.size(), before.size());
  // Slot 1 takes bytes 60000 to 119999, so everything before and after that range must be byte for
  // byte what it was.
  EXPECT_TRUE(std::equal(after.begin(), after.begin() + 60000, before.begin())) << "slot 0 changed";
  EXPECT_TRUE(std::equal(after.begin() + 120000, after.end(), before.begin() + 120000)) << "slots 2, 3 changed";

  // One expected word of slot 1: its record, its index in that record and its unsigned value.
  // Packed inventory words hold the count in the high byte and the item id plus one in the low
  // byte, so item 3 with count 5 is 5 * 256 + 4 = 1284, and 0 can mean an empty slot.
  struct Word {
    int record, word, want;
    const char* what;
  } words[] = {
      {A, 0, 3, "version"},
      {A, 1, 2, "map"},
      {A, 2, 140 - 20 * MAP2_DX, "leader x less the map's offset"},
      {A, 3, u16(60 - 20 * MAP2_DY), "leader y less the map's offset"},
      {A, 4, 2, "leader direction"},
      {A, 5, 17, "battle counter"},
      {A, 7, 33, "camera x"},
      {A, 8, 44, "camera y"},
      {A, 9, '1', "gold text"},
      {A, 15, '7', "gold text, last digit"},
      {A, 16, 0, "gold text ends"},
      {A, 34 + 43, 9, "gen 43"},
      {A, 34 + 95, GEN_CURRENT_FORMAT, "gen 95"},
      {A, 535, u16(100 - MAP2_DX), "NPC x, offset not times 20"},
      {A, 835, u16(40 - MAP2_DY), "NPC y"},
      {A, 1135, 3, "NPC id"},
      {A, 1435, 1, "NPC direction"},
      {A, 2636 + 126, 0x1234, "tags"},
      {A, 2763, 2, "party slot 0"},
      {A, 3305 + 12, 7, "level"},
      {A, 3305 + 14, 50, "maximum HP"},
      {A, 9127, '1', "experience text"},
      {A, 9127 + 26, '-', "needed experience text"},
      {A, 11259 + 17, 'B', "name of slot 1"},
      {A, 11956, 1, "inventory mode"},
      {A, 11959, (5 << 8) | 4, "packed slot 0"},
      {A, 11960, 0, "packed empty slot"},
      {A, 11959 + 198 + 38, ' ', "packed text of slot 0"},
      {A, 14800, 3, "slot 0 item"},
      {A, 14801, 5, "slot 0 count"},
      {A, 14802, 0xFFFF, "empty slot item -1"},
      {A, 14803, 0, "empty slot count"},
      {B, 13680 + 100, 1, "slot 150 item"},
      {B, 13680 + 101, 2, "slot 150 count"},
      {B, 50 + 2, 6, "shop stock"},
      {B, 5003, 5, "hero locks"},
      {B, 5004, u16(80 - 20 * MAP2_DX), "follower x"},
      {B, 5005, u16(100 - 20 * MAP2_DY), "follower y"},
      {B, 5006, 3, "follower direction"},
      {B, 5013 + 5, 4464, "70000 low"},
      {B, 6513 + 5, 1, "70000 high"},
      {B, 5013 + 6, 0xFFFF, "-1 low"},
      {B, 6513 + 6, 0xFFFF, "-1 high"},
      {B, 7538, 0xFFFE, "global 1025 low"},
      {B, 7539, 0xFFFF, "global 1025 high"},
      {B, 7538 + 2 * 3070, 123456 & 0xFFFF, "global 4095 low"},
      {B, 7539 + 2 * 3070, 1, "global 4095 high"},
      {B, 6038, 0xFFFF, "riding"},
      {B, 6043, 7, "vehicle NPC"},
      {B, 6044, (1 << 1) | (1 << 5), "rising and ahead"},
      {B, 6045, 4, "kept speed"},
      {B, 6046, 10, "vehicle speed"},
      {B, 6047, 1, "vehicle flags"},
      {B, 6059, 12, "vehicle elevation"},
      {B, 6060, 4444, "picture marker"},
      {B, 6061, 3, "battle picture"},
      {B, 6061 + 5, 9, "row 1 stat 16"},
      {B, 6307, 4444, "bits marker"},
      {B, 6308 + 2, 77, "hero bits"},
  };
  for (const Word& w : words) EXPECT_EQ(file_word(1, w.record, w.word), w.want) << w.what;
}

TEST_F(SavedGameTest, ReaderRestoresASlotWrittenByHand) {
  SaveBuilder save;
  // game() supplies what makes the slot loadable, such as version 3, and the words after it add
  // the values to check. Slot 2 is used so that a reader that ignored the slot number would find
  // nothing.
  save.game(2)
      .word(2, A, 1, 2)
      .word(2, A, 2, 20)
      .word(2, A, 3, 100)
      .word(2, A, 4, 3)
      .text(2, A, 9, "1234567")
      .word(2, A, 535, 5)
      .word(2, A, 835, 10)
      .word(2, A, 1135, 2)
      .word(2, A, 1435, 1)
      .word(2, A, 2763, 1)
      .word(2, A, 11956, 1)
      .word(2, A, 14800, 4)
      .word(2, A, 14801, 12)
      .word(2, B, 5004, 40)
      .word(2, B, 5005, 60)
      .global(2, 5, 70000)
      .global(2, 6, -1)
      .global(2, 1025, -2)
      .global(2, 4095, 123456);
  save.write(sav);

  ASSERT_TRUE(load_sav_slot(2));
  EXPECT_EQ(current_map.map, 2);
  // The file's positions are relative to the map, so the reader adds back what the writer takes
  // off: 20 pixels for each tile of offset here, but the bare tile offset for NPCs below.
  EXPECT_EQ(caterpillar_x[0], 20 + 20 * MAP2_DX);
  EXPECT_EQ(caterpillar_y[0], 100 + 20 * MAP2_DY);
  EXPECT_EQ(caterpillar_dir[0], 3);
  EXPECT_EQ(caterpillar_x[5], 40 + 20 * MAP2_DX);
  EXPECT_EQ(caterpillar_y[5], 60 + 20 * MAP2_DY);
  EXPECT_EQ(gold, 1234567);
  EXPECT_EQ(npc_instances[0].x, 5 + MAP2_DX);
  EXPECT_EQ(npc_instances[0].y, 10 + MAP2_DY);
  EXPECT_EQ(npc_instances[0].id, 2);
  EXPECT_EQ(npc_instances[0].dir, 1);
  EXPECT_EQ(party_slots[0], 1);
  EXPECT_EQ(inventory[0].used, -1);
  EXPECT_EQ(inventory[0].item_id, 4);
  EXPECT_EQ(inventory[0].num, 12);
  EXPECT_EQ(script_globals[5], 70000);
  EXPECT_EQ(script_globals[6], -1);
  EXPECT_EQ(script_globals[1025], -2);
  EXPECT_EQ(script_globals[4095], 123456);
}

// Everything a save holds, as values to compare before and after.
std::vector<int> game_snapshot() {
  std::vector<int> v;
  auto add = [&](const int* p, size_t n) { v.insert(v.end(), p, p + n); };
  v.insert(v.end(), {current_map.map, current_map.battle_counter, camera.x, camera.y, gold});
  // The leader and the three followers stand five trail entries apart. Only these entries are
  // compared, as the ones between them are not restored as they were.
  for (int e : {0, 5, 10, 15}) v.insert(v.end(), {caterpillar_x[e], caterpillar_y[e], caterpillar_dir[e]});
  for (int w : {44, 45, 51, 54, 58, 60, 76, 85, 42, 57}) v.push_back(gen[w]);
  for (int i = 0; i < 300; ++i) {
    const NPCInstance& n = npc_instances[i];
    v.insert(v.end(), {n.x, n.y, n.xgo, n.ygo, n.id, n.dir, n.frame});
  }
  add(tag_bits, 127);
  add(party_slots, PARTY_SLOTS);
  // The tables are contiguous arrays of int, so a pointer to the first element and the total count
  // take in each row without nested loops.
  add(&hero_stats[0][0][0], sizeof hero_stats / sizeof(int));
  add(&battle_menus[0][0], sizeof battle_menus / sizeof(int));
  add(&spell_lists[0][0][0], sizeof spell_lists / sizeof(int));
  add(&level_mp[0][0], sizeof level_mp / sizeof(int));
  add(&hero_exp[0][0], sizeof hero_exp / sizeof(int));
  add(&hero_equipment[0][0], sizeof hero_equipment / sizeof(int));
  add(&hero_bits[0][0], sizeof hero_bits / sizeof(int));
  add(hero_locks, 4);
  add(&shop_stock[0][0], SHOP_COUNT * SHOP_THINGS);
  add(script_globals, SCRIPT_GLOBALS);
  // An unused slot's item id counts as 0 here. The file stores -1 for an empty slot, so the id
  // left in memory before the save need not come back.
  for (const InventoryEntry& e : inventory) v.insert(v.end(), {e.used, e.used ? e.item_id : 0, e.num});
  const VehicleState& s = vehicle_state;
  v.insert(v.end(), {s.active, s.npc, s.old_speed, s.mounting, s.rising, s.falling, s.dismount, s.cleanup, s.ahead,
                     s.dat.Speed, s.dat.Elevation, s.dat.DismountTo, s.dat.NoShadow, s.dat.RandomBattles});
  return v;
}

TEST_F(SavedGameTest, RoundTripRestoresEverythingSaved) {
  current_map.map = 2;
  current_map.battle_counter = 41;
  camera = {-7, 300};
  // Gold is saved as decimal text, not as a word, so a value far above 16 bits must survive.
  gold = 2000000000;
  // Of the entries 0, 5, 10 and 15, e % 4 gives the directions 0, 1, 2 and 3, so each direction is
  // used once.
  for (int e : {0, 5, 10, 15}) caterpillar_x[e] = 20 * e + 1, caterpillar_y[e] = -3 * e, caterpillar_dir[e] = e % 4;
  for (int w : {44, 45, 51, 54, 58, 60, 76, 42, 57}) gen[w] = w + 1;
  // Word 85 is the inventory size, which the reader accepts only when it lies within the 600
  // slots. It therefore gets its own value instead of following the loop's rule.
  gen[85] = 299;
  // Every value stays inside what the reader accepts, or it would be corrected and the snapshots
  // would differ: moves up to 19 of the 20 pixels of a step, ids up to 100 and directions 0 to 3.
  for (int i = 0; i < 300; ++i) npc_instances[i] = {i, -i, i % 20, -(i % 20), i % 101, i % 4, (i + 1) % 4, {}};
  // The cast keeps each tag word in the signed 16 bits it is saved in. From k = 64 the product is
  // 33088 or more and wraps to a negative, so the top bit is covered as well.
  for (int k = 0; k < 127; ++k) tag_bits[k] = static_cast<int16_t>(k * 517);
  for (int s = 0; s < PARTY_SLOTS; ++s) {
    // Party words 0 to 2 are an empty place and the package's two heroes; 3 would load as empty.
    // The remainders in the lines below likewise keep pictures, spells and equipment within the
    // package's limits.
    party_slots[s] = s % 3;
    for (int row = 0; row < 2; ++row)
      for (int k = 0; k < HERO_STAT_SLOTS; ++k) hero_stats[s][row][k] = (s + k + row) % 6;
    // Negative battle commands are legal and must keep their sign; only values past the attacks
    // are dropped.
    for (int k = 0; k < BATTLE_MENU_ENTRIES; ++k) battle_menus[s][k] = k - 4;
    for (int l = 0; l < HERO_SPELL_LISTS; ++l)
      for (int k = 0; k < HERO_SPELLS_PER_LIST; ++k) spell_lists[s][l][k] = (s + l + k) % 11;
    for (int k = 0; k < SPELL_LEVELS; ++k) level_mp[s][k] = s - k;
    hero_exp[s][0] = 1000000 + s, hero_exp[s][1] = -s;
    for (int k = 0; k < EQUIP_SLOTS; ++k) hero_equipment[s][k] = (s + k) % 6;
    for (int k = 0; k < HERO_BIT_WORDS; ++k) hero_bits[s][k] = static_cast<int16_t>(s * 1000 + k);
  }
  // Seventeen characters fill the whole field and leave no zero word to end it. The snapshot holds
  // only numbers, so the name is compared on its own after the load.
  hero_names[3] = "A name of 17 char";
  for (int k = 0; k < 4; ++k) hero_locks[k] = k * 3;
  for (int s = 0; s < SHOP_COUNT; ++s)
    for (int t = 0; t < SHOP_THINGS; ++t) shop_stock[s][t] = (s + t) % 9 - 1;
  // Spreads the globals over both signs and both 16-bit halves without overflowing an int: g = 0
  // gives -123456789, g = 1178 is the last negative and g = 4095 gives 305408466.
  for (int g = 0; g < SCRIPT_GLOBALS; ++g) script_globals[g] = g * 104729 - 123456789;
  // Used slots alternate with runs of six empty ones, in both records. Slot 7, for example, gets
  // item 2 with count 8; items stay within 0 to 4 and counts within 1 to 99, the limits of the
  // reader.
  for (int s = 0; s < INVENTORY_SLOTS; s += 7) put_item(s, s % 5, 1 + s % 99);
  vehicle_state = {};
  // NPC 300 is the highest number the reader takes for a vehicle; with 301 it would clear the
  // whole vehicle state.
  vehicle_state.active = -1, vehicle_state.npc = 300, vehicle_state.falling = -1, vehicle_state.cleanup = -1;
  vehicle_state.old_speed = 5, vehicle_state.dat.Speed = 3, vehicle_state.dat.Elevation = -8;
  vehicle_state.dat.DismountTo = 6, vehicle_state.dat.NoShadow = -1, vehicle_state.dat.RandomBattles = 4;
  // The snapshot must be taken before the resets below, as it is the only copy of the state apart
  // from the file.
  const std::vector<int> saved = game_snapshot();
  ASSERT_TRUE(save_sav_slot(3));

  // Clears the saved gen words and then resets the other state, so that a value can match the
  // snapshot only if the load brought it back. Without this a reader that skipped a field would
  // pass on what was left in memory.
  for (int w : {44, 45, 51, 54, 58, 60, 76, 85, 42, 57}) gen[w] = 0;
  write_gen();
  party_reset();
  inventory_reset();
  tags_reset();
  npcs_reset();
  script_variables_reset();
  shop_stock_reset();
  vehicle_state_reset();
  caterpillar_reset();
  walls_reset();
  money_reset();
  current_map_reset();

  ASSERT_TRUE(load_sav_slot(3));
  EXPECT_EQ(game_snapshot(), saved);
  EXPECT_EQ(hero_names[3], "A name of 17 char");
  // put_item never sets a text and the snapshot leaves texts out, so this is what shows that the
  // load makes them from item and count.
  EXPECT_EQ(inventory[7].text.size(), 11u) << "texts rebuilt";
}

// A slot of hero 1 in party slot 0 and the package's gen word 95 at the
// current format, which each case changes by hand.
struct ReaderCase {
  // Names the case in the trace of a failure.
  const char* what;
  // Edits the slot after the common words are in place, so a case can override any of them, the
  // version included.
  std::function<void(SaveBuilder&)> slot;
  // Runs after the load whether it succeeded or not, so a refused slot can also be shown to have
  // changed nothing.
  std::function<void()> check;
  bool loads = true;
  // Changes the package's gen words before they are written out; by default it leaves them as they
  // are.
  std::function<void()> package = [] {};
};

TEST_F(SavedGameTest, ReaderCases) {
  const ReaderCase cases[] = {
      {"version 1 is no saved game: nothing changes",
       [](SaveBuilder& s) { s.word(0, A, 0, 1).text(0, A, 9, "999"); },
       [] { EXPECT_EQ(gold, 55); EXPECT_EQ(party_slots[0], 0); }, false},
      {"an empty slot is no saved game", [](SaveBuilder& s) { s.word(0, A, 0, 0); },
       [] { EXPECT_EQ(gold, 55); }, false},
      {"version 2 loads and leaves gen word 95 the package's",
       [](SaveBuilder& s) { s.word(0, A, 0, 2).word(0, A, 34 + 95, 2); },
       [] { EXPECT_EQ(gen[95], GEN_CURRENT_FORMAT); EXPECT_EQ(party_slots[0], 1); }},
      {"without markers pictures, palettes, weapon and bits come from the hero",
       [](SaveBuilder& s) { s.word(0, B, 6060, 0).word(0, B, 6307, 0).word(0, B, 6061, 1).word(0, B, 6308, 9); },
       [] {
         // The slot holds sprite 1 and bit word 9, yet the values expected are the hero
         // definition's. With both marker words zeroed the reader must not take the words behind
         // them.
         EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_SPRITE], 4);
         EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_PALETTE], 2);
         EXPECT_EQ(hero_stats[0][STAT_MAX][STAT_SPRITE], 3);
         EXPECT_EQ(hero_stats[0][STAT_MAX][STAT_PALETTE], 1);
         EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_DEFAULT_WEAPON], 3);
         EXPECT_EQ(hero_bits[0][0], 0x55);
         EXPECT_EQ(hero_bits[0][2], 7);
       }},
      {"with markers pictures and bits come from the slot",
       [](SaveBuilder& s) { s.word(0, B, 6061, 1).word(0, B, 6062, -1).word(0, B, 6308, 9); },
       [] {
         EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_SPRITE], 1);
         EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_PALETTE], -1);
         EXPECT_EQ(hero_bits[0][0], 9);
         // The hero's own word here is 7, as the case before shows. A 0 proves that all the bits
         // come from the slot and are not merged with the hero's.
         EXPECT_EQ(hero_bits[0][2], 0);
       }},
      {"inventory mode 0 reads the packed slots, not the pairs",
       [](SaveBuilder& s) { s.word(0, A, 11956, 0).word(0, A, 11959, (7 << 8) | 3).word(0, A, 14802, 1).word(0, A, 14803, 9); },
       [] {
         // The packed word is 7 * 256 + 3 = 1795: count 7 in the high byte, and 3 less one, item
         // 2, in the low byte.
         EXPECT_EQ(inventory[0].used, -1);
         EXPECT_EQ(inventory[0].item_id, 2);
         EXPECT_EQ(inventory[0].num, 7);
         EXPECT_EQ(inventory[1].used, 0);
       }},
      {"inventory mode 1 reads the pairs of both records",
       [](SaveBuilder& s) {
         // The same words as in the case before with only the mode changed, so the two cases show
         // that the mode alone picks the source.
         s.word(0, A, 11956, 1).word(0, A, 11959, (7 << 8) | 3).word(0, A, 14802, 1).word(0, A, 14803, 9);
         // The last slot, 599, has its pair in record B at words 14678 and 14679, as 2 * (599 -
         // 100) = 998 is added to 13680.
         s.word(0, B, 13680 + 2 * 499, 4).word(0, B, 13681 + 2 * 499, 99);
       },
       [] {
         EXPECT_EQ(inventory[0].used, 0);
         EXPECT_EQ(inventory[1].used, -1);
         EXPECT_EQ(inventory[1].num, 9);
         EXPECT_EQ(inventory[599].item_id, 4);
         EXPECT_EQ(inventory[599].num, 99);
       }},
      {"another inventory mode reads no inventory",
       [](SaveBuilder& s) { s.word(0, A, 11956, 2).word(0, A, 11959, (7 << 8) | 3).word(0, A, 14800, 1).word(0, A, 14801, 9); },
       [] { EXPECT_EQ(inventory[0].used, 0); }},
      {"a pair with count 0 leaves the slot unused, its item kept",
       [](SaveBuilder& s) { s.word(0, A, 11956, 1).word(0, A, 14800, 3).word(0, A, 14801, 0); },
       [] { EXPECT_EQ(inventory[0].used, 0); EXPECT_EQ(inventory[0].num, 0); EXPECT_EQ(inventory[0].item_id, 3); }},
      {"zeros inside texts are skipped",
       [](SaveBuilder& s) { s.text(0, A, 9, "1").text(0, A, 11, "5").text(0, A, 11259, "A").text(0, A, 11261, "B"); },
       [] { EXPECT_EQ(gold, 15); EXPECT_EQ(hero_names[0], "AB"); }},
      {"words outside 1..255 inside texts are skipped, and a name fills its 17 words",
       [](SaveBuilder& s) {
         // Word 0xFFBE is -66 as a signed word. Neither it nor 256 may be cut down to its low
         // byte, or the name would gain a character between A and B.
         s.text(0, A, 11259, "A").word(0, A, 11260, 256).word(0, A, 11261, 0xFFBE).text(0, A, 11262, "B");
         // The 17 letters C to S fill words 11276 to 11292 with no zero after them, and T starts
         // the next name at 11293. A reader looking for an end mark would run on into it.
         s.text(0, A, 11259 + 17, "CDEFGHIJKLMNOPQRS").text(0, A, 11259 + 34, "T");
       },
       [] { EXPECT_EQ(hero_names[0], "AB"); EXPECT_EQ(hero_names[1], "CDEFGHIJKLMNOPQRS"); EXPECT_EQ(hero_names[2], "T"); }},
      {"gold that is not a number is 0", [](SaveBuilder& s) { s.text(0, A, 9, "12x"); }, [] { EXPECT_EQ(gold, 0); }},
      {"negative gold is held to 0", [](SaveBuilder& s) { s.text(0, A, 9, "-5"); }, [] { EXPECT_EQ(gold, 0); }},
      {"gen 45, 51, 85, 42 and 57 come from the slot, 43 and 95 stay the package's",
       [](SaveBuilder& s) {
         // Each word gets a value of its own, such as 142 for word 42, so a word read from the
         // wrong place shows up.
         for (int w : {42, 43, 45, 51, 57, 95}) s.word(0, A, 34 + w, 100 + w);
         s.word(0, A, 34 + 85, 30);
       },
       [] {
         for (int w : {42, 45, 51, 57}) EXPECT_EQ(gen[w], 100 + w) << w;
         EXPECT_EQ(gen[85], 30);
         EXPECT_EQ(gen[43], 0);
         EXPECT_EQ(gen[95], GEN_CURRENT_FORMAT);
       }},
      {"the package's option keeps its death and load-game scripts",
       [](SaveBuilder& s) { s.word(0, A, 34 + 42, 7).word(0, A, 34 + 57, 8); },
       [] { EXPECT_EQ(gen[42], 0); EXPECT_EQ(gen[57], 0); }, true,
       [] { gen[GEN_MORE_OPTION_BITS] = 1 << OPT2_KEEP_PACKAGE_SCRIPTS; }},
      // Values that name nothing of the package.
      {"a hero past the package's leaves the party slot empty", [](SaveBuilder& s) { s.word(0, A, 2763 + 1, 3); },
       [] { EXPECT_EQ(party_slots[1], 0); }},
      {"an NPC id past the definitions is freed, a direction masked",
       [](SaveBuilder& s) { s.word(0, A, 1135, 101).word(0, A, 1136, 2).word(0, A, 1436, 6); },
       [] { EXPECT_EQ(npc_instances[0].id, 0); EXPECT_EQ(npc_instances[1].id, 2); EXPECT_EQ(npc_instances[1].dir, 2); }},
      {"a pending NPC move of more than a step is held to one step",
       [](SaveBuilder& s) { s.word(0, A, 1135, 1).word(0, A, 2035, 32767).word(0, A, 2335, -300).word(0, A, 2036, 7); },
       [] { EXPECT_EQ(npc_instances[0].xgo, 20); EXPECT_EQ(npc_instances[0].ygo, -20); EXPECT_EQ(npc_instances[1].xgo, 7); }},
      {"a leader direction outside 0..3 is 0", [](SaveBuilder& s) { s.word(0, A, 4, 9); },
       [] { EXPECT_EQ(caterpillar_dir[0], 0); }},
      {"a vehicle NPC outside the placements clears the vehicle",
       [](SaveBuilder& s) { s.word(0, B, 6038, 1).word(0, B, 6043, 301); },
       [] { EXPECT_EQ(vehicle_state.active, 0); EXPECT_EQ(vehicle_state.npc, 0); }},
      {"a riding flag of any value is true", [](SaveBuilder& s) { s.word(0, B, 6038, 5).word(0, B, 6043, 300); },
       [] { EXPECT_EQ(vehicle_state.active, -1); EXPECT_EQ(vehicle_state.npc, 300); }},
      {"an item past the package's leaves the slot unused and the equipment empty",
       [](SaveBuilder& s) { s.word(0, A, 11956, 1).word(0, A, 14800, 5).word(0, A, 14801, 3).word(0, A, 14595, 7); },
       [] { EXPECT_EQ(inventory[0].used, 0); EXPECT_EQ(inventory[0].item_id, -1); EXPECT_EQ(hero_equipment[0][0], 0); }},
      {"a count above a stack is a full stack", [](SaveBuilder& s) { s.word(0, A, 11956, 1).word(0, A, 14800, 1).word(0, A, 14801, 500); },
       [] { EXPECT_EQ(inventory[0].num, 99); }},
      {"a spell or battle command past the attacks is dropped",
       [](SaveBuilder& s) { s.word(0, A, 4699, 12).word(0, A, 4700, 11).word(0, A, 4453, 12).word(0, A, 4454, -10); },
       [] {
         // The limit is 11 here: 12 becomes 0, the empty entry, and 11 itself is kept. A battle
         // command below zero is no attack number, so -10 passes.
         EXPECT_EQ(spell_lists[0][0][0], 0);
         EXPECT_EQ(spell_lists[0][0][1], 11);
         EXPECT_EQ(battle_menus[0][0], 0);
         EXPECT_EQ(battle_menus[0][1], -10);
       }},
      {"a map past the package's is map 0", [](SaveBuilder& s) { s.word(0, A, 1, 4); },
       [] { EXPECT_EQ(current_map.map, 0); }},
      {"pictures and palettes past the package's sets are 0 and -1",
       [](SaveBuilder& s) { s.word(0, B, 6061, 6).word(0, B, 6062, 6).word(0, A, 3305 + 13, -1); },
       [] {
         EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_SPRITE], 0);
         // For a palette -1 is the fallback, whereas a picture of -1, as in the weapon picture
         // below, is out of range and becomes 0.
         EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_PALETTE], -1);
         EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_WEAPON_PIC], 0);
       }},
      {"an inventory size outside the 600 slots keeps the package's",
       [](SaveBuilder& s) { s.word(0, A, 34 + 85, 600); }, [] { EXPECT_EQ(gen[85], 0); }},
  };
  // A load changes gen, so each case starts again from this copy; otherwise words from one case's
  // slot would pass for the package's in the next.
  const std::vector<int> package_gen(gen, gen + GEN_LAST + 1);
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::copy(package_gen.begin(), package_gen.end(), gen);
    // The case's change must come after the copy is restored, which would undo it, and before
    // write_gen, so that it is part of what is written.
    c.package();
    write_gen();
    party_reset();
    inventory_reset();
    npcs_reset();
    vehicle_state_reset();
    // A value that no case writes to its slot. Finding 55 after a refused load means that gold was
    // not touched.
    gold = 55;
    SaveBuilder s;
    s.game(0).word(0, A, 2763, 1);
    // Comes last so that its words win over the common ones.
    c.slot(s);
    s.write(sav);
    EXPECT_EQ(load_sav_slot(0), c.loads);
    c.check();
  }
}

TEST_F(SavedGameTest, SlotsOutsideTheFileAreRefusedByEveryRoutine) {
  SaveBuilder().game(0).global(0, 3, 9).write(sav);
  const std::vector<uint8_t> before = read_file(sav);
  script_globals[3] = 1;
  // Slots 0 to 32 exist, so -1 and 33 are the nearest outside. 1000000 times 60000 bytes does not
  // fit in 32 bits, so the slot must be refused before a position is worked out from it.
  for (int slot : {-1, 33, 1000000}) {
    SCOPED_TRACE(slot);
    EXPECT_FALSE(save_sav_slot(slot));
    EXPECT_FALSE(load_sav_slot(slot));
    EXPECT_EQ(save_slot_word(slot), 0);
    erase_save_slot(slot);
    read_sav_globals(slot, 3, 3);
    // The file's slot 0 holds 9 for this global. A 9 here would mean that the slot number was
    // forced into range, and a 0 that it was read as a slot past the end.
    EXPECT_EQ(script_globals[3], 1);
    EXPECT_FALSE(write_sav_globals(slot, 3, 3));
  }
  EXPECT_EQ(read_file(sav), before);
  EXPECT_TRUE(save_sav_slot(32)) << "the quick-save slot is inside";
}

TEST_F(SavedGameTest, FirstWordOfASlot) {
  EXPECT_EQ(save_slot_word(0), 0) << "no file";
  // The first word is read unsigned, so a stored -1 comes back as 65535.
  SaveBuilder().word(0, A, 0, -1).game(1).write(sav);
  // The lambda is called on the spot: it reads the file, sets its length and returns the bytes to
  // be written back.
  write_file(sav, [&] {
    std::vector<uint8_t> b = read_file(sav);
    b.resize(60001 + 60000);  // slot 2's first word cut in half
    return b;
  }());
  EXPECT_EQ(save_slot_word(0), 65535);
  EXPECT_EQ(save_slot_word(1), 3);
  EXPECT_EQ(save_slot_word(2), 0);

  const std::vector<uint8_t> before = read_file(sav);
  // Erasing a slot the file does not reach must not make the file longer.
  erase_save_slot(3);
  EXPECT_EQ(read_file(sav), before) << "a slot past the end";
  erase_save_slot(1);
  std::vector<uint8_t> after = read_file(sav);
  EXPECT_EQ(save_slot_word(1), 0);
  // Restoring one byte is enough: version 3 is stored as the bytes 3 and 0, so erasing changes
  // only the low one.
  after[60000] = before[60000];
  EXPECT_EQ(after, before) << "only the first word changes";
}

// Slot 1 of a file that ends inside its record B, on a lone byte: words
// sign-extended, the lone byte a low byte, everything past the end 0.
TEST_F(SavedGameTest, SlotRecordsFromAFileCutInsideTheSlot) {
  // Slot 0 is filled with a byte that is not zero, so a read from the wrong slot cannot look like
  // the zeros expected past the end.
  std::vector<uint8_t> bytes(60000, 0xEE);
  const std::vector<uint8_t> a = {0x03, 0x80, 0xFF, 0x7F, 0xFF, 0xFF};  // words 0..2 of A
  bytes.insert(bytes.end(), a.begin(), a.end());
  // Word 14999, the last of record A, starts at byte 2 * 14999 = 29998. Padding up to there puts
  // the next two bytes into it and the ones after them at the start of record B.
  bytes.resize(60000 + 29998, 0);
  bytes.insert(bytes.end(), {0x34, 0x12});  // word 14999 of A
  bytes.insert(bytes.end(), {0x00, 0x80, 0xFE});  // word 0 of B, then a lone byte
  write_file(sav, bytes);

  SavRecords records;
  ASSERT_TRUE(sav_read_slot(1, records));
  EXPECT_EQ(records.a[0], -32765);
  EXPECT_EQ(records.a[1], 32767);
  EXPECT_EQ(records.a[2], -1);
  EXPECT_EQ(records.a[14999], 0x1234);
  EXPECT_EQ(records.b[0], -32768);
  // The missing high byte counts as 0, so the lone 0xFE is 254 and not -2.
  EXPECT_EQ(records.b[1], 0xFE);
  EXPECT_EQ(records.b[2], 0);
  EXPECT_EQ(records.b[14999], 0);

  // Reads into the same records again, so word 14999 of B, just 0 from the short slot, must be
  // overwritten.
  ASSERT_TRUE(sav_read_slot(0, records));
  EXPECT_EQ(records.b[14999], static_cast<int16_t>(0xEEEE));
  plat_remove_file(sav);
  EXPECT_FALSE(sav_read_slot(0, records)) << "no file";
}

TEST_F(SavedGameTest, GlobalsStraightFromAndIntoTheFile) {
  read_sav_globals(1, 0, 4095);
  // Without this the global could be 0 already, and the check would not show that the read stores
  // anything.
  script_globals[10] = 5;
  read_sav_globals(1, 10, 10);
  EXPECT_EQ(script_globals[10], 0) << "no file reads zeros";

  SaveBuilder().game(1).global(1, 1024, 70000).global(1, 1025, -1).global(1, 4095, -70000).write(sav);
  // The range includes both ends and crosses from the split halves, whose last global is 1024, to
  // the pairs, which start at 1025.
  read_sav_globals(1, 1023, 4095);
  EXPECT_EQ(script_globals[1024], 70000);
  EXPECT_EQ(script_globals[1025], -1);
  EXPECT_EQ(script_globals[4095], -70000);

  const std::vector<uint8_t> before = read_file(sav);
  // Four different bytes show the order: the low word 0x5678 is stored as 78 56 and the high word
  // 0x1234, in its own block, as 34 12.
  script_globals[0] = 0x12345678;
  script_globals[2000] = -2;
  // Slot 2 starts where the file built above ends, so these writes also have to make the file
  // longer.
  ASSERT_TRUE(write_sav_globals(2, 0, 0));
  ASSERT_TRUE(write_sav_globals(2, 2000, 2000));
  const std::vector<uint8_t> after = read_file(sav);
  // 1-based positions of the layout: low at 60000 s + 2 g + 40027, high at + 43027, pairs at 4 b + 40977.
  auto byte_at = [&](long p) { return static_cast<int>(after[p - 1]); };
  EXPECT_EQ(byte_at(120000 + 40027), 0x78);
  EXPECT_EQ(byte_at(120000 + 40028), 0x56);
  EXPECT_EQ(byte_at(120000 + 43027), 0x34);
  EXPECT_EQ(byte_at(120000 + 43028), 0x12);
  EXPECT_EQ(byte_at(120000 + 4 * 2000 + 40977), 0xFE);
  EXPECT_EQ(byte_at(120000 + 4 * 2000 + 40980), 0xFF);
  EXPECT_EQ(save_slot_word(2), 0) << "no version word is written";
  // Compares only the length of the earlier file, as the new one is longer.
  EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin())) << "slots 0 and 1 kept";
}

}  // namespace

namespace {

// A text field keeps the words 1..255 in order and skips the rest, however
// long the field and wherever it starts.
TEST(SavedGameText, KeepsCharacterWordsOnly) {
  std::vector<int> words(80, 0);
  std::string want;
  for (int k = 0; k < 70; ++k) {
    // Mixes the kinds of words to skip: k = 7 gives 0, k = 11 gives 267 and k = 13 gives -13,
    // while k = 1 gives the letter B. The low byte of 267 is 11, so a reader that cut words to a
    // byte would add a character.
    const int w = k % 7 == 0 ? 0 : k % 11 == 0 ? 256 + k : k % 13 == 0 ? -k : 'A' + k % 26;
    words[5 + k] = w;
    if (w >= 1 && w <= 255) want += static_cast<char>(w);
  }
  // The field is words 5 to 74. A letter on either side would appear in the result if the reader
  // started one word early or ran one word long.
  words[4] = words[75] = 'Z';  // just outside the field
  EXPECT_EQ(sav_get_text(words, 5, 70), want);
  EXPECT_EQ(sav_get_text(words, 5, 0), "");
  EXPECT_EQ(sav_get_text(words, 4, 1), "Z");
}

}  // namespace
