// The BSAVE file layout (0xFD, segment word, offset word, byte length, then
// 16-bit little-endian words) that many lumps use, and the built-in 8x8 font.
#pragma once

#include <span>
#include <string>

// Reads a BSAVE file into the array from element 0, one signed word per element,
// as far as both reach. A missing file or a bad mark goes to fatal_error(error_text);
// when the player goes on, a missing file leaves the array alone and a bad mark is read anyway.
void loadbsave(const std::string& name, std::span<int> array, const std::string& error_text);
// Replaces the file with a BSAVE file of length bytes from the array (past its end: zeros).
// False (logged) when the file cannot be opened or not all of it is written.
bool savebsave(const std::string& name, std::span<const int> array, int length);

// The built-in font: 1024 words (256 glyphs of 8 column bytes, bit r = row r).
constexpr int DEFAULT_FONT_WORDS = 1024;
// Copies the built-in font into elements 0..1023 as values 0-65535; logs and
// does nothing when the array is shorter.
void getdefaultfont(std::span<int> array);
