// Attack definitions: a 40-word base record in the ".dt6" lump and an
// extension record in "attack.bin" (its size from "binsize.bin"), read as one
// word array (words 0-39 the base, 40 and up the extension) and converted into
// an AttackData record.
#pragma once

#include <span>
#include <string>

constexpr int ATTACK_BASE_WORDS = 40;     // ".dt6" record
constexpr int ATTACK_FLAG_COUNT = 84;     // bits 0-63 of words 20-23, then bits 0-19 of words 65-66
constexpr int ATTACK_NAME_CHARS = 10;
constexpr int ATTACK_CAPTION_CHARS = 38;
constexpr int ATTACK_DESCRIPTION_CHARS = 38;

// Flags the system gives a meaning outside the battle.
enum AttackFlag {
  ATTACK_FLAG_CURE = 0,             // the damage is made negative
  ATTACK_FLAG_DIVIDE_DAMAGE = 1,    // among the targets
  ATTACK_FLAG_ABSORB_DAMAGE = 2,    // the attacker gains what it deals
  ATTACK_FLAG_ELEMENT = 5,          // 5-12: elements 0-7
  ATTACK_FLAG_BONUS_VS_TYPE = 13,   // 13-20: enemy types 0-7
  ATTACK_FLAG_FAIL_VS_STRONG = 21,  // 21-28: targets strong against elements 0-7
  ATTACK_FLAG_FAIL_VS_TYPE = 29,    // 29-36: enemy types 0-7
  ATTACK_FLAG_EXACT_HITS = 49,
  ATTACK_FLAG_NO_DAMAGE = 51,
  ATTACK_FLAG_HIDE_DAMAGE = 56,
  ATTACK_FLAG_RESET_TARGET_STAT = 57,
  ATTACK_FLAG_ALLOW_OVER_MAX = 58,  // the target stat may go above its maximum
  ATTACK_FLAG_HP_AS_MP = 60,
  ATTACK_FLAG_NO_RANDOM = 61,
  ATTACK_FLAG_ALLOW_ZERO = 62,
  ATTACK_FLAG_CHECK_COSTS = 81,
  ATTACK_FLAG_CAP_AT_STAT = 83,
};

struct AttackChain {
  int Attack = 0;  // attack number + 1, 0 none
  int Rate = 0;    // percent chance
  int Mode = 0;    // 0 always, 1 two tags, 2 stat > value, 3 stat <, 4 stat > percent, 5 stat < percent
  int Val1 = 0, Val2 = 0;
  int KnownOnly = 0;    // -1: only when the attacker knows the attack
  int IgnoreDelay = 0;  // -1: the chained attack acts at once
};

struct AttackTagSet {
  int Tag = 0;    // set when > 0, cleared when < 0
  int When = 0;   // 1 used, 2 hit, 3 miss, 4 target dies
  int IfTag = 0;  // 0, or a tag condition that must hold
};

struct AttackItemCost {
  int Item = 0;  // item number + 1, 0 none
  int Count = 0;
};

struct AttackData {
  std::string Name;
  std::string Description;
  int Picture = 0, Palette = 0, AnimPattern = 0;
  int TargetClass = 0, TargetSetting = 0;
  int DamageFormula = 0, AimMath = 0, BaseAttackStat = 0, BaseDefenceStat = 0;
  int MPCost = 0, HPCost = 0, MoneyCost = 0, ExtraDamage = 0;
  int AttackerAnim = 0, AttackAnim = 0, Delay = 0, Hits = 0;
  int TargetStat = 0, PreferTarget = 0, PreferTargetStat = 0;
  int CaptionTime = 0;
  std::string Caption;
  int CaptionDelay = 0;
  AttackTagSet TagSets[2];
  AttackItemCost ItemCosts[3];
  int Sound = 0;  // sound effect + 1, 0 none
  AttackChain Chain, ElseChain, InsteadChain;
  int LearnSound = 0;  // sound effect + 1, 0 none
  int Reserved[3] = {};  // words 118-120: carried, read by nothing
  int Flags[ATTACK_FLAG_COUNT] = {};  // -1 set
};

// Attack numbers read here must lie in 0..gen[34]: any other is logged once,
// and the words (or record) read are all zero.

// Elements 0-39 := ".dt6" record n (0 when the file or record is missing).
void loadoldattackdata(std::span<int> array, int n);
// Writes elements 0-39 as ".dt6" record n (a negative n is logged and refused).
void saveoldattackdata(std::span<const int> array, int n);
// Elements 0.. := the getbinsize(0) / 2 words of "attack.bin" record n; nothing when that size is 0.
void loadnewattackdata(std::span<int> array, int n);
// Writes curbinsize(0) / 2 words as "attack.bin" record n (a negative n is logged and refused).
void savenewattackdata(std::span<const int> array, int n);
// The combined word array of attack n; extension words the package does not store read 0.
void loadattackdata(std::span<int> array, int n);
// Writes the combined word array as attack n, the extension at the current size.
void saveattackdata(std::span<const int> array, int n);
// Elements a combined word array needs for any package: binsize_words(0) + 41.
int attack_array_size();
// Attack n as a record.
void loadattack(AttackData& attack, int n);
// A battle reads its attack records many times a tick, and nothing writes them
// while it lasts: from attack_cache_begin to attack_cache_end loadattack reads
// each record's files once. The writers above and a change of the record size
// empty the cache; the upgrade and the unpacking of a package, which also
// write these files, never run inside a battle.
void attack_cache_begin();
void attack_cache_clear();
void attack_cache_end();  // also the reset
// The record from a combined word array (elements past its end count as 0).
void convertattackdata(std::span<const int> array, AttackData& attack);
// One chain from its words; the two flags are bits 0 and 1 of the flag word.
void convertattackchain(AttackChain& chain, std::span<const int> array, int attack_word, int rate_word, int mode_word,
                        int val1_word, int val2_word, int flag_word);
