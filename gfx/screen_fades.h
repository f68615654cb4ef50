// The two screen fades with the flag of which came last, and small shared helpers.
#pragma once

#include <span>
#include <string>
#include <vector>

// 1 after fade_in, 0 after fade_out.
extern int screen_faded_in;

// Fades the screen in to the master palette.
void fade_in();
// Fades the screen out to one colour.
void fade_out(int red, int green, int blue);
// Deletes the file when it is there; nothing otherwise.
void delete_if_exists(const std::string& file);
// The left edge at which a text of 8-pixel characters is centred on x within 320 pixels.
int center_text_x(const std::string& text, int x);
// The last inventory slot the game allows (599 by default and at most), in
// whole rows of three.
int last_inventory_slot();
// n in decimal, at least two digits.
std::string two_digit_number(int n);
// The text when n is -1, else n in decimal.
std::string number_or_text(int n, const std::string& text);
// Element n of the texts when it exists, else n in decimal.
std::string list_entry_or_number(int n, const std::vector<std::string>& texts);
// The file's size as "N B", "N.N KB" or "N.N MB"; "N/A" when it does not exist.
std::string file_size_text(const std::string& file);
// Byte i of an array of two bytes per element; logs and stores nothing out of range.
void poke8bit(std::span<int> array, int i, int value);
// Byte i of the array; 0 (logged) out of range.
int peek8bit(std::span<const int> array, int i);
