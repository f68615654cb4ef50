// Item records of the ".itm" lump, kept as arrays of 100 16-bit words: readers
// load the whole record and take the words they need by number.
#pragma once

#include <span>

constexpr int ITEM_WORDS = 100;  // 200-byte records
constexpr int ITEM_NAME_CHARS = 8;
constexpr int ITEM_INFO_CHARS = 35;

// The words of an item record the system gives a meaning.
enum ItemWord {
  ITEM_NAME_LENGTH = 0,         // name at words 1-8, one character per word
  ITEM_INFO_LENGTH = 9,         // info text at words 10-44
  ITEM_PRICE = 46,
  ITEM_BATTLE_ATTACK = 47,      // attack + 1 when used in battle, 0 none
  ITEM_WEAPON_ATTACK = 48,      // attack + 1 of the weapon
  ITEM_EQUIP_SLOT = 49,         // slot + 1, 0 not equipment
  ITEM_TEACH_SPELL = 50,        // attack + 1 the item teaches, 0 none
  ITEM_OUTSIDE_USE = 51,        // n > 0 attack n - 1, n < 0 text box -n, 0 not usable
  ITEM_WEAPON_PICTURE = 52,
  ITEM_WEAPON_PALETTE = 53,     // -1 the set's default
  ITEM_STAT_BONUS = 54,         // 54-65: the twelve stats
  ITEM_EQUIP_BITS = 66,         // 66-69: bit h lets hero h equip it
  ITEM_BITS = 70,               // 70-72: battle bits
  ITEM_USE_RULE = 73,           // 1 used up, 2 cannot be sold
  ITEM_HAVE_TAG = 74,           // in the inventory or equipped
  ITEM_IN_INVENTORY_TAG = 75,
  ITEM_EQUIPPED_TAG = 76,       // a party hero has it equipped
  ITEM_ACTIVE_EQUIPPED_TAG = 77,
  ITEM_HANDLE = 78,             // 78-81: x, y of weapon frames 0 and 1
};

// Elements 0..99 := item record n. An n outside 0..gen[82] is logged once and
// gives zeros; a missing file or record gives zeros ("loadrecord failed" logged).
void loaditemdata(std::span<int> array, int n);
// Writes elements 0..99 as item record n (a negative n is logged and refused).
void saveitemdata(std::span<const int> array, int n);
