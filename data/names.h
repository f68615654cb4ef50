// Names of game things read without loading whole records: the global strings of
// ".stt", stat and tag names, names inside attack, enemy, item and shop records,
// song and sound-effect names, script names and the package's title.
// Every reader gives a neutral text (empty, or the default it was given) for a
// missing file or record; a negative record number is also logged.
#pragma once

#include <span>
#include <string>

// The whole ".stt" lump: entry n is a length byte at byte 11 * n, then the
// characters (a long entry runs on into the following entries' bytes).
extern std::string global_strings;

constexpr int STAT_NAME_COUNT = 12;
// HP, MP, Atk, Aim, Def, Dog, Mag, Wil, Speed, Counter, Focus, HitX by default.
extern std::string stat_names[STAT_NAME_COUNT];

// Once per opened package: global_strings := the ".stt" lump (empty when the lump
// is missing or empty, so nothing of an earlier package stays).
void load_global_strings();
// Entry n cut to maxlen characters, or the default when global_strings is shorter
// than 11 * n + 2 bytes or n is negative.
std::string read_global_string(int n, const std::string& default_text, int maxlen);
// Once per opened package (with stat_names): the twelve stat names from their
// global strings, the defaults where the package has none.
void load_stat_names(std::span<std::string, STAT_NAME_COUNT> names);

// "" for tag 0, "Never" for 1, "Always" for -1, else the name in ".tmn" record |n|
// ("" when the lump lacks it).
std::string tag_name(int n);
// Writes the name (up to 20 characters, zero-padded) as ".tmn" record n; a
// negative n is logged and refused.
void set_tag_name(const std::string& name, int n);
// "prefix |n|=ON/OFF (name)": the tag's name, or the given text for tags 0, 1 and
// -1, trimmed and left out when empty.
std::string describe_tag_condition(int n, const std::string& prefix, const std::string& zero_text,
                                   const std::string& one_text, const std::string& minus_one_text);
std::string tag_condition_text(int n, const std::string& prefix);
// "OFF" for n < 0, else "ON".
std::string on_off_text(int n);
// a when the condition is non-zero, else b.
std::string choose_string(int condition, const std::string& a, const std::string& b);

// The name field of record r of a lump of record_bytes-byte records (length at
// word length_word, characters one per word after skip words), through the
// shared record buffer; "" for a negative r (logged) or a missing record.
std::string read_record_name(int r, const std::string& lump_file, int record_bytes, int length_word, int maxlen,
                             int skip);
std::string read_attack_name(int n);
std::string read_enemy_name(int n);
std::string read_item_name(int n);
// The same from the items lump as game_lump(".itm") found it: for many names at
// once, looking the lump up once.
std::string read_item_name_in(const std::string& items_lump, int n);
std::string read_shop_name(int n);

// "-none-" for -1; else the name of song n from "songdata.bin", after n and a
// blank when asked. Other negative n give "" (logged).
std::string get_song_name(int n, bool with_number);
// The name of sound effect n from "sfxdata.bin"; "" for a negative n (logged).
std::string get_sfx_name(int n);

// The display name of script id: trigger ids from 16384 through the lookup file of
// trigger table k ("[name]" when the trigger runs no script), other ids through
// "plotscr.lst" ("[id n]" when absent), "[none]" for 0. Cached per package.
std::string script_name(int id, int trigger_table = 1);
// When a package opens: forgets every cached script name (another package may
// have the same working folder and prefix).
void script_name_cache_clear();
// Leaving a package: forgets its global strings, stat names and cached script names.
void names_reset();

// The package's title from "browse.txt", the default when missing or empty.
std::string read_browse_title(const std::string& default_text);
