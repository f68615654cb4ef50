#include "data/attacks.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/binsize.h"
#include "data/debug_log.h"
#include "data/file_prims.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/packed_strings.h"
#include "data/records.h"

namespace {

constexpr int LAST_CONVERTED_WORD = 120;

std::string dt6_file() { return game_lump(".dt6"); }
std::string attack_bin_file() { return working_lump("attack.bin"); }

bool attack_number_ok(const char* routine, int n) {
  if (n >= 0 && n <= gen[GEN_LAST_ATTACK]) return true;
  debug(std::string(routine) + ": fail on record: " + std::to_string(n));
  return false;
}

void zero_first(std::span<int> array, int count) {
  std::fill_n(array.begin(), std::min(array.size(), static_cast<size_t>(std::max(count, 0))), 0);
}

// False when the file is missing (logged).
bool read_old(std::span<int> array, int n) {
  zero_first(array, ATTACK_BASE_WORDS);  // a record past the end reads nothing
  const std::string file = dt6_file();
  return loadrecord_file(array, file, ATTACK_BASE_WORDS, n, true) || file_readable(file);
}

// Record n of "attack.bin" lies at n times the package's record size, which
// need not be even. The caller gives that size, read once per record. False
// when the file is missing (logged).
bool read_new(std::span<int> array, int n, int record_bytes) {
  const int words = record_bytes / 2;
  if (words <= 0) return true;
  zero_first(array, words);
  const std::string file = attack_bin_file();
  if (!file_readable(file)) {
    debug("File not found loading record " + std::to_string(n) + " from " + file);
    return false;
  }
  FileHandle f(file, FILE_READ);
  if (f.seek(int64_t{record_bytes} * n + 1)) loadrecord(array, f, words, -1);
  return true;
}

// The combined words of attack n; false when a file was missing or the number
// refused (logged).
bool read_attack_words(std::span<int> array, int n) {
  // Extension words past what the package stores read as 0, also in a reused array.
  std::fill(array.begin(), array.end(), 0);
  if (!attack_number_ok("loadattackdata", n)) return false;
  const bool old_found = read_old(array, n);
  const int record_bytes = getbinsize(BINSIZE_ATTACK);
  const int words = record_bytes / 2;
  if (words <= 0 || array.size() <= static_cast<size_t>(ATTACK_BASE_WORDS)) return old_found;
  std::vector<int> extension(static_cast<size_t>(words) + 1, 0);
  const bool new_found = read_new(extension, n, record_bytes);
  const size_t count = std::min(extension.size(), array.size() - ATTACK_BASE_WORDS);
  std::copy_n(extension.begin(), count, array.begin() + ATTACK_BASE_WORDS);
  return old_found && new_found;
}

// The records a battle has read, while it lasts. More slots than the attacks
// of a party and a formation; past them records are read as outside a battle.
constexpr int ATTACK_CACHE_SLOTS = 64;
struct AttackCache {
  bool on = false;
  int count = 0;
  int number[ATTACK_CACHE_SLOTS] = {};
  AttackData record[ATTACK_CACHE_SLOTS];
};
AttackCache attack_cache;

const AttackData* kept_attack(int n) {
  // The number is checked first, so that a refused one is logged at every read.
  if (!attack_cache.on || n < 0 || n > gen[GEN_LAST_ATTACK]) return nullptr;
  for (int i = 0; i < attack_cache.count; ++i)
    if (attack_cache.number[i] == n) return &attack_cache.record[i];
  return nullptr;
}

void keep_attack(int n, const AttackData& attack) {
  if (!attack_cache.on || attack_cache.count == ATTACK_CACHE_SLOTS) return;
  attack_cache.number[attack_cache.count] = n;
  attack_cache.record[attack_cache.count++] = attack;
}

}  // namespace

void loadoldattackdata(std::span<int> array, int n) {
  if (!attack_number_ok("loadoldattackdata", n)) {
    zero_first(array, ATTACK_BASE_WORDS);
    return;
  }
  read_old(array, n);
}

void saveoldattackdata(std::span<const int> array, int n) {
  attack_cache_clear();
  storerecord_file(array, dt6_file(), ATTACK_BASE_WORDS, n);
}

void loadnewattackdata(std::span<int> array, int n) {
  if (!attack_number_ok("loadnewattackdata", n)) {
    zero_first(array, getbinsize(BINSIZE_ATTACK) / 2);
    return;
  }
  read_new(array, n, getbinsize(BINSIZE_ATTACK));
}

void savenewattackdata(std::span<const int> array, int n) {
  attack_cache_clear();
  const int words = curbinsize(BINSIZE_ATTACK) / 2;
  if (words > 0) storerecord_file(array, attack_bin_file(), words, n);
}

void loadattackdata(std::span<int> array, int n) { read_attack_words(array, n); }

void saveattackdata(std::span<const int> array, int n) {
  if (n < 0) {
    debug("saveattackdata: bad record: " + std::to_string(n));
    return;
  }
  saveoldattackdata(array, n);
  std::vector<int> extension(static_cast<size_t>(curbinsize(BINSIZE_ATTACK) / 2) + 1, 0);
  if (array.size() > static_cast<size_t>(ATTACK_BASE_WORDS)) {
    const size_t count = std::min(extension.size(), array.size() - ATTACK_BASE_WORDS);
    std::copy_n(array.begin() + ATTACK_BASE_WORDS, count, extension.begin());
  }
  savenewattackdata(extension, n);
}

int attack_array_size() { return binsize_words(BINSIZE_ATTACK) + 41; }

void loadattack(AttackData& attack, int n) {
  if (const AttackData* kept = kept_attack(n)) {
    attack = *kept;
    return;
  }
  std::vector<int> array(static_cast<size_t>(attack_array_size()), 0);
  const bool found = read_attack_words(array, n);
  convertattackdata(array, attack);
  if (found) keep_attack(n, attack);  // a missing file is logged at every read
}

void attack_cache_begin() {
  attack_cache_clear();
  attack_cache.on = true;
}

void attack_cache_clear() { attack_cache.count = 0; }

void attack_cache_end() {
  attack_cache_clear();
  attack_cache.on = false;
}

void convertattackchain(AttackChain& chain, std::span<const int> array, int attack_word, int rate_word, int mode_word,
                        int val1_word, int val2_word, int flag_word) {
  auto word = [&](int w) { return w >= 0 && static_cast<size_t>(w) < array.size() ? array[w] : 0; };
  chain.Attack = word(attack_word);
  chain.Rate = word(rate_word);
  chain.Mode = word(mode_word);
  chain.Val1 = word(val1_word);
  chain.Val2 = word(val2_word);
  chain.KnownOnly = word(flag_word) & 1 ? -1 : 0;
  chain.IgnoreDelay = word(flag_word) & 2 ? -1 : 0;
}

void convertattackdata(std::span<const int> array, AttackData& attack) {
  // Every word converted exists, so that a short array converts like a zero-padded one.
  std::vector<int> a(array.begin(), array.end());
  if (a.size() <= static_cast<size_t>(LAST_CONVERTED_WORD)) a.resize(LAST_CONVERTED_WORD + 1, 0);
  attack.Name = read_char_string(a, 24, ATTACK_NAME_CHARS, 1);
  attack.Description = read_packed_string(a, 73, ATTACK_DESCRIPTION_CHARS);
  attack.Picture = a[0];
  attack.Palette = a[1];
  attack.AnimPattern = a[2];
  attack.TargetClass = a[3];
  attack.TargetSetting = a[4];
  attack.DamageFormula = a[5];
  attack.AimMath = a[6];
  attack.BaseAttackStat = a[7];
  attack.BaseDefenceStat = a[58];
  attack.MPCost = a[8];
  attack.HPCost = a[9];
  attack.MoneyCost = a[10];
  attack.ExtraDamage = a[11];
  attack.AttackerAnim = a[14];
  attack.AttackAnim = a[15];
  attack.Delay = a[16];
  attack.Hits = a[17];
  attack.TargetStat = a[18];
  attack.PreferTarget = a[19];
  attack.PreferTargetStat = a[100];
  attack.CaptionTime = a[36];
  attack.Caption = read_packed_string(a, 37, ATTACK_CAPTION_CHARS);
  attack.CaptionDelay = a[57];
  for (int i = 0; i < 2; ++i) attack.TagSets[i] = {a[59 + 3 * i], a[60 + 3 * i], a[61 + 3 * i]};
  for (int i = 0; i < 3; ++i) attack.ItemCosts[i] = {a[93 + 2 * i], a[94 + 2 * i]};
  attack.Sound = a[99];
  convertattackchain(attack.Chain, a, 12, 13, 101, 102, 103, 104);
  convertattackchain(attack.ElseChain, a, 105, 107, 106, 108, 109, 110);
  convertattackchain(attack.InsteadChain, a, 111, 113, 112, 114, 115, 116);
  attack.LearnSound = a[117];
  for (int i = 0; i < 3; ++i) attack.Reserved[i] = a[118 + i];
  for (int f = 0; f < 64; ++f) attack.Flags[f] = read_bit_bool(a, f, 20);
  for (int f = 64; f < ATTACK_FLAG_COUNT; ++f) attack.Flags[f] = read_bit_bool(a, f - 64, 65);
}
