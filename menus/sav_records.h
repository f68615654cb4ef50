// The two records of a saved-game slot as the writer fills and the reader
// takes them: the word positions, the text and inventory fields, and the slot's
// bytes in the saved-game file.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

constexpr int SAV_RECORD_WORDS = 15000;  // each record is 30000 bytes
constexpr int SAV_SLOT_BYTES = 60000;    // record A, then record B
constexpr int SAV_LAST_SLOT = 32;        // slots 0..3 of the picker, 4..31 of scripts, 32 the quick save
constexpr int SAV_VERSION = 3;
constexpr int SAV_MAGIC = 4444;          // extended stats and hero bits are present
constexpr int SAV_GLOBALS_LOW = 1025;    // globals 0..1024 are stored in two halves

// Word positions in record A.
enum SavWordA {
  SAV_A_VERSION = 0,
  SAV_A_MAP = 1,
  SAV_A_LEADER_X = 2,
  SAV_A_LEADER_Y = 3,
  SAV_A_LEADER_DIR = 4,
  SAV_A_BATTLE_COUNTER = 5,
  SAV_A_CAMERA_X = 7,
  SAV_A_CAMERA_Y = 8,
  SAV_A_GOLD = 9,          // 25 words of text
  SAV_A_GEN = 34,          // gen words 0..500
  SAV_A_NPCS = 535,        // seven blocks of 300
  SAV_A_TAGS = 2636,       // tag_bits 0..126
  SAV_A_PARTY = 2763,
  SAV_A_STATS = 3305,      // stats 0..13, rows 0 and 1 per slot
  SAV_A_BATTLE_MENUS = 4453,
  SAV_A_SPELLS = 4699,     // 25 words per list
  SAV_A_LEVEL_MP = 8799,
  SAV_A_EXP = 9127,        // 26 words of text each
  SAV_A_NAMES = 11259,     // 17 words per slot
  SAV_A_INVENTORY_MODE = 11956,
  SAV_A_EQUIPMENT = 14595,
  SAV_A_INVENTORY = 14800, // slots 0..99 as pairs
};

// Word positions in record B.
enum SavWordB {
  SAV_B_STOCK = 0,
  SAV_B_LOCKS = 5000,
  SAV_B_FOLLOWERS = 5004,  // x, y, direction of trail entries 5, 10, 15
  SAV_B_GLOBALS_LOW = 5013,
  SAV_B_VEHICLE = 6038,    // 22 words
  SAV_B_PICTURE_MAGIC = 6060,
  SAV_B_PICTURES = 6061,   // stats 14..16, rows 0 and 1 per slot
  SAV_B_BITS_MAGIC = 6307,
  SAV_B_HERO_BITS = 6308,
  SAV_B_GLOBALS_HIGH = 6513,
  SAV_B_GLOBALS_EXT = 7538,  // globals 1025..4095 as pairs
  SAV_B_INVENTORY = 13680,   // slots 100..599 as pairs
};

constexpr int SAV_GEN_WORDS = 501;      // gen 0..500 are stored, 0..104 with their values
constexpr int SAV_GEN_KEPT = 105;
constexpr int SAV_NPCS = 300;
constexpr int SAV_TAG_WORDS = 127;
constexpr int SAV_SPELL_LIST_WORDS = 25;
constexpr int SAV_GOLD_CHARS = 25;
constexpr int SAV_EXP_CHARS = 26;
constexpr int SAV_NAME_CHARS = 17;
constexpr int SAV_VEHICLE_WORDS = 22;
constexpr int SAV_PAIR_SPLIT = 100;     // inventory slots 0..99 in record A, the rest in B
constexpr int SAV_PACKED_SLOTS = 198;   // the old inventory block's slots
constexpr int SAV_PACKED_TEXT = 12;     // characters of each slot's text in that block
constexpr int SAV_PACKED_WORDS = 2639;

// Fixed arrays, zeroed in one step: a load reads every word anyway.
struct SavRecords {
  std::array<int, SAV_RECORD_WORDS> a{};
  std::array<int, SAV_RECORD_WORDS> b{};
};

// A slot number the file can address; when not, logs "routine: bad slot n".
bool sav_slot_ok(const char* routine, int slot);
// The slot's bytes of the saved-game file: words sign-extended, missing bytes 0.
// False when the file cannot be read.
bool sav_read_slot(int slot, SavRecords& records);
// Writes the slot's records into the file, keeping every other byte as it was,
// through a whole new file renamed into place. False (logged) on any failure.
bool sav_write_slot(int slot, const SavRecords& records);
// The whole saved-game file (empty when missing), and putting it back whole.
std::vector<uint8_t> sav_file_bytes();
bool sav_file_replace(const std::vector<uint8_t>& bytes);
// Stores the low 16 bits of v at byte offset `at`, growing the bytes with zeros as needed.
void sav_put_word(std::vector<uint8_t>& bytes, int64_t at, int v);

// Words 20 and 21 of the map's ".map" record (0 when it has none): saved
// positions are stored relative to them.
void sav_map_offsets(int map, int& dx, int& dy);

// Text fields: one character code per word, the rest 0; the reader skips words
// that are 0 or outside 1..255.
void sav_put_text(std::span<int> words, int at, int size, const std::string& text);
std::string sav_get_text(std::span<const int> words, int at, int size);

// Word loops of the reader. Copies count words, each outside lo..hi as 0, and
// gives how many were; joins count values from their low and high halves, the
// halves stride words apart from one value to the next; puts the characters
// of a text field's size words (1..255) at out and gives how many.
int sav_held_words(const int* in, int count, int lo, int hi, int* out);
void sav_join_halves(const int* low, const int* high, int stride, int count, int* out);
int sav_text_chars(const int* words, int size, char* out);

// The inventory blocks, from pos on (which moves past them). The packed block
// (old format, from its mode word) holds slots 0..197; the pairs hold slots
// first..last (at most 599) as item id and count. The readers take a slot only
// with an item of the package and a count of 1 or more (at most a full stack)
// and give the number of slots they refused.
void SerInventoryPacked(std::span<int> buffer, int& pos);
int DeSerInventoryPacked(std::span<const int> buffer, int& pos);
void SerInventory(std::span<int> buffer, int& pos, int first, int last);
int DeSerInventory(std::span<const int> buffer, int& pos, int first, int last);
