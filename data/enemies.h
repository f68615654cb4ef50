// Enemy records of the ".dt1" lump and of its working copy "dt1.tmp" (which
// script commands change during a game), kept as arrays of 160 16-bit words.
#pragma once

#include <span>

constexpr int ENEMY_WORDS = 160;  // 320-byte records
constexpr int ENEMY_NAME_CHARS = 16;
constexpr int ENEMY_ATTACK_LIST = 5;

// The words of an enemy record more than one part relies on.
enum EnemyWord {
  ENEMY_NAME_LENGTH = 0,           // name at words 1-16, one character per word
  ENEMY_DEATH_ANIM = 22,           // animation + 1, 0 the game's default
  ENEMY_DEATH_TICKS = 23,          // 0 a default from the picture's width
  ENEMY_DEATH_SOUND = 24,          // sound + 1, 0 the game's default, -1 none
  ENEMY_CURSOR_X = 25,             // the target pointer: x from the centre, y
  ENEMY_CURSOR_Y = 26,
  ENEMY_PICTURE = 53,
  ENEMY_PALETTE = 54,              // -1 the set's default
  ENEMY_PICTURE_SIZE = 55,         // 0 small, 1 medium, 2 large
  ENEMY_GOLD = 56,
  ENEMY_EXP = 57,
  ENEMY_ITEM = 58,                 // 58 item, 59 its percent chance, 60 rare item, 61 its chance
  ENEMY_ITEM_CHANCE = 59,
  ENEMY_RARE_ITEM = 60,
  ENEMY_RARE_ITEM_CHANCE = 61,
  ENEMY_STATS = 62,                // 62-73: the twelve stats
  ENEMY_BITS = 74,                 // 74-78
  ENEMY_DEATH_SPAWN = 79,          // enemy + 1 that appears when it dies, 0 none
  ENEMY_NONELEMENTAL_DEATH_SPAWN = 80,  // when it dies by an attack without element
  ENEMY_ALONE_SPAWN = 81,          // enemy + 1 that appears when left alone, 0 none
  ENEMY_SPAWN_COUNT = 91,
  ENEMY_ATTACKS = 92,              // 92-96: attack + 1, 0 empty
  ENEMY_DESPERATION_ATTACKS = 97,  // 97-101
  ENEMY_ALONE_ATTACKS = 102,       // 102-106
};

// Elements 0..159 := enemy record n of "dt1.tmp" (working copy) or ".dt1". An n
// outside 0..gen[36] is logged once and gives zeros; so do a missing file
// (logged) and a record past its end.
void loadenemydata(std::span<int> array, int n, bool from_working_copy);
// Writes elements 0..159 as enemy record n of "dt1.tmp" or ".dt1" (a negative
// n is logged and refused).
void saveenemydata(std::span<const int> array, int n, bool to_working_copy);
