// Enemies and battle formations changed in their working copies "dt1.tmp" and
// "for.tmp" (which the battle reads), and the package's formation sets.
#include "script/commands/command_families.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "battle/battle.h"
#include "battle/formation.h"
#include "data/file_prims.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/records.h"
#include "data/temp_folder.h"
#include "game/world/formation_sets.h"
#include "script/script_args.h"
#include "script/script_stepper.h"

namespace {

constexpr int ENEMY_BYTES = 320;
constexpr int ENEMY_WORDS = ENEMY_BYTES / 2;
// The word of an enemy record that holds its size class, read by enemy_picture_size.
constexpr int ENEMY_SIZE_WORD = 55;
// The slots fill the start of a formation record: 8 slots of 4 words are words 0 to 31.
constexpr int FORMATION_SLOTS = 8;
constexpr int SLOT_WORDS = 4;  // enemy + 1, x, y, unused
// Limits for the bottom middle point of an enemy's picture, applied before it is turned into the
// stored corner.
constexpr int LAST_X = 230, LAST_Y = 199;
// Scripts number formation sets from 1 to this; the records are numbered from 0.
constexpr int LAST_SCRIPT_SET = 255;

using Formation = std::array<int, FORMATION_WORDS>;

int arg(int k) { return command_args[k]; }
std::string enemy_file() { return temp_folder + "dt1.tmp"; }
std::string formation_file() { return temp_folder + "for.tmp"; }

// The 1-based file position of word w of enemy e, both held to their ranges.
int64_t enemy_word_position(int enemy, int word) {
  // Enemy 2, word 55 is at 320 * 2 + 2 * 55 + 1 = 751. The inner max keeps the upper bound of the
  // clamp from falling below the lower one, which std::clamp does not allow.
  return int64_t{ENEMY_BYTES} * std::clamp(enemy, 0, std::max(gen[GEN_LAST_ENEMY], 0)) +
         2 * std::clamp(word, 0, ENEMY_WORDS - 1) + 1;
}

// The enemy's picture size in pixels by its size class.
int enemy_picture_size(int enemy) {
  // An unknown class gives 0, so positions are then used without any shift.
  switch (readwordfromfile(enemy_file(), enemy_word_position(enemy, ENEMY_SIZE_WORD))) {
    case 0: return 34;
    case 1: return 50;
    case 2: return 80;
    default: return 0;
  }
}

bool formation_in_range(int formation) { return formation >= 0 && formation <= gen[GEN_LAST_FORMATION]; }

// Also 1-based, but nothing is clamped here: callers check the formation and slot first.
int64_t formation_word_position(int formation, int word) {
  return int64_t{FORMATION_BYTES} * formation + 2 * word + 1;
}
int formation_word(int formation, int word) {
  return readwordfromfile(formation_file(), formation_word_position(formation, word));
}
void set_formation_word(int formation, int word, int value) {
  writewordtofile(formation_file(), formation_word_position(formation, word), value);
}

Formation load_formation_record(int formation) {
  Formation f{};
  loadrecord_file(f, formation_file(), FORMATION_WORDS, formation, false);
  return f;
}
void store_formation_record(const Formation& f, int formation) {
  storerecord_file(f, formation_file(), FORMATION_WORDS, formation);
}

// The result is -1 when refused and 0 when stored. Songs are kept one higher, so -2, -1 and 0 are
// written as -1, 0 and 1; command 307 takes the 1 off again.
void set_formation_song(int formation, int song) {
  script_result = -1;
  if (!formation_in_range(formation) || song < -2 || song > gen[GEN_LAST_SONG]) return;
  script_result = 0;
  set_formation_word(formation, FORMATION_SONG, song + 1);
}

void set_formation_background(int formation, int backdrop, int frames, int ticks) {
  if (!valid_formation_id(formation) || backdrop < 0 || backdrop > gen[GEN_BACKDROP_COUNT] - 1) return;
  Formation f = load_formation_record(formation);
  f[FORMATION_BACKDROP] = backdrop;
  // Stored as the frame count less one: 1 becomes 0, and 60 is held to 49. The subtraction is done
  // in 64 bits because the lowest int would overflow.
  f[FORMATION_BACKDROP_FRAMES] = static_cast<int>(std::clamp<int64_t>(int64_t{frames} - 1, 0, 49));
  f[FORMATION_BACKDROP_TICKS] = std::clamp(ticks, 0, 1000);
  store_formation_record(f, formation);
}

// The result is the slot used, or -1 when the arguments are refused or all slots are taken.
void add_enemy_to_formation(int formation, int enemy, int x, int y, int slot) {
  script_result = -1;
  if (!valid_formation_id(formation) || enemy < 0 || enemy > gen[GEN_LAST_ENEMY]) return;
  Formation f = load_formation_record(formation);
  int s = -1;
  for (int i = 0; i < FORMATION_SLOTS && s < 0; ++i)
    if (f[SLOT_WORDS * i] == 0) s = i;
  // A requested slot wins if it is free; otherwise the first free one found above stays chosen.
  if (slot >= 0 && slot < FORMATION_SLOTS && f[SLOT_WORDS * slot] == 0) s = slot;
  if (s >= 0) {
    const int size = enemy_picture_size(enemy);
    f[SLOT_WORDS * s] = enemy + 1;
    // x and y name the bottom middle of the picture, while the record keeps its top left corner.
    // With size 50, (100, 120) is stored as (75, 70); x = 10 would give -15 and is held to 0.
    f[SLOT_WORDS * s + 1] = std::max(std::min(x, LAST_X) - size / 2, 0);
    f[SLOT_WORDS * s + 2] = std::max(std::min(y, LAST_Y) - size, 0);
  }
  store_formation_record(f, formation);
  script_result = s;
}

// Gives the slot of the n-th match, counting from 0, or the number of matches when n is -1. With
// the enemy in slots 0, 2 and 5, n = 1 gives 2 and n = -1 gives 3. Enemy -1 matches every slot,
// empty ones included.
void find_enemy_in_formation(int formation, int enemy, int n) {
  if (!valid_formation_id(formation)) return;
  const Formation f = load_formation_record(formation);
  script_result = -1;
  int count = 0;
  for (int i = 0; i < FORMATION_SLOTS; ++i) {
    const int held = f[SLOT_WORDS * i];
    if (!(enemy == -1 || (held > 0 && held - 1 == enemy))) continue;
    if (count == n) {
      script_result = i;
      break;
    }
    ++count;
  }
  // The count never equals -1, so in this case the loop has run through all the slots.
  if (n == -1) script_result = count;
}

// x (coordinate 1) or y (2) of a slot, as the bottom middle of the enemy's picture.
void formation_slot_position(int formation, int slot, int coordinate) {
  if (!valid_formation_slot(formation, slot)) return;
  const int held = formation_word(formation, SLOT_WORDS * slot);
  int value = formation_word(formation, SLOT_WORDS * slot + coordinate);
  // Undoes the shift of add_enemy_to_formation: a stored 75 with size 50 reads as 100. An empty
  // slot has no enemy to take a size from, so its stored value is given as it is.
  if (held > 0) {
    const int size = enemy_picture_size(held - 1);
    value += coordinate == 1 ? size / 2 : size;
  }
  script_result = value;
}

// Returns true for an id it owns even when the arguments are refused, so that no later family is
// tried.
bool formation_command(int id) {
  const int formation = arg(0);
  switch (id) {
    case 189:
      // The stored value as it is, one higher than what command 307 gives.
      if (formation_in_range(formation)) script_result = formation_word(formation, FORMATION_SONG);
      return true;
    case 307:  // getformationsong
      if (formation_in_range(formation)) script_result = formation_word(formation, FORMATION_SONG) - 1;
      return true;
    case 190: set_formation_song(formation, arg(1)); return true;
    case 314: set_formation_background(formation, arg(1), arg(2), arg(3)); return true;
    case 315:  // getformationbackground
      if (valid_formation_id(formation)) script_result = formation_word(formation, FORMATION_BACKDROP);
      return true;
    case 308: add_enemy_to_formation(formation, arg(1), arg(2), arg(3), arg(4)); return true;
    case 309: find_enemy_in_formation(formation, arg(1), arg(2)); return true;
    case 310:  // deleteenemyfromformation
      // Zero in the enemy word frees the slot; the old x and y stay in the record.
      if (valid_formation_slot(formation, arg(1))) set_formation_word(formation, SLOT_WORDS * arg(1), 0);
      return true;
    case 311:  // formationslotenemy
      script_result = -1;
      if (valid_formation_slot(formation, arg(1))) script_result = formation_word(formation, SLOT_WORDS * arg(1)) - 1;
      return true;
    case 312: formation_slot_position(formation, arg(1), 1); return true;  // formationslotx
    case 313: formation_slot_position(formation, arg(1), 2); return true;  // formationsloty
    case 316: script_result = last_formation; return true;                 // lastformation
    default: return false;
  }
}

// r * 100 / n to the nearest integer, halves to the even neighbour.
int percent_half_even(int r, int n) {
  // Integer arithmetic throughout; n must be above 0. 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5
  // and gives 38, 2 of 3 gives 67.
  const int q = r * 100 / n, twice_rest = 2 * (r * 100 % n);
  if (twice_rest > n || (twice_rest == n && q % 2 == 1)) return q + 1;
  return q;
}

bool formation_set_command(int id) {
  if (id < 317 || id > 319) return false;
  const int set = arg(0);
  if (set < 1 || set > LAST_SCRIPT_SET) return true;
  if (id == 317) {  // randomformation
    script_result = choose_random_formation(set - 1);
    return true;
  }
  std::array<int, EFS_WORDS> rec{};
  loadrecord_file(rec, game_lump(".efs"), EFS_WORDS, set - 1, false);
  if (id == 318) {  // formationsetfrequency
    script_result = rec[0];
    return true;
  }
  int r = 0, n = 0;  // formationprobability
  for (int i = 1; i <= EFS_SLOTS; ++i) {
    if (rec[i] > 0) ++n;
    // Slots hold the formation + 1, with 0 for empty. The 64-bit sum keeps the largest int from
    // overflowing.
    if (int64_t{rec[i]} == int64_t{arg(1)} + 1) ++r;
  }
  // The share is taken of the filled slots; a set with none must not reach the division.
  script_result = n > 0 ? percent_half_even(r, n) : r;
  return true;
}

}  // namespace

// An id that neither the switch nor the two helpers own returns false, and common_commands then
// reports it as unsupported.
bool enemy_formation_commands(int id) {
  switch (id) {
    case 230:  // readenemydata
      script_result = readwordfromfile(enemy_file(), enemy_word_position(arg(0), arg(1)));
      return true;
    case 231:  // writeenemydata
      // Out-of-range numbers are moved to the nearest valid ones, not refused: a write to enemy -5
      // changes enemy 0.
      writewordtofile(enemy_file(), enemy_word_position(arg(0), arg(1)), arg(2));
      return true;
    default: return formation_command(id) || formation_set_command(id);
  }
}
