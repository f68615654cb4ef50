// Reading an enemy's record words in battle: its bits, name, picture size and
// attack lists, each held to what the record can mean.
#pragma once

#include <span>
#include <string>

constexpr int ENEMY_BIT_COUNT = 80;  // words 74-78
constexpr int ENEMY_LIST_NORMAL = 0, ENEMY_LIST_DESPERATION = 1, ENEMY_LIST_ALONE = 2;

// -1 when bit b (0..79) of the enemy's bit set is set, else 0 (also for a b outside it).
int enemy_bit(std::span<const int> words, int b);
// The name of words 1.. with the length word held to 0..16.
std::string enemy_name(std::span<const int> words);
// The sprite kind of the enemy's picture size (word 55: 0-2 give kinds 1-3); any
// other size is logged with the routine's name and read as small (kind 1).
int enemy_sprite_kind(std::span<const int> words, const char* routine);
// Word of entry i (0..4) of attack list 0 normal, 1 desperation, 2 alone:
// attack + 1, 0 empty; 0 for a list or entry outside them.
int enemy_list_attack(std::span<const int> words, int list, int i);
// How many of the list's five entries hold an attack.
int enemy_list_count(std::span<const int> words, int list);
