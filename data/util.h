// Small utilities of every subsystem: clamps, wrapping steps, text padding and
// parsing, path splitting, character filters, and the one random generator.
// Booleans returned as int are -1 (true) and 0 (false).
#pragma once

#include <cstdint>
#include <string>

// value raised to lo, then lowered to hi (hi wins when lo > hi).
int clampint(int value, int lo, int hi);
// The same rule for doubles.
double clampdouble(double value, double lo, double hi);
// The smaller (b when b < a, else a) and the larger (b when a < b, else a).
int minint(int a, int b);
int maxint(int a, int b);
// Cursors and counters: value + step, wrapped once into lo..hi (32-bit wrapping).
int wrapstep(int value, int lo, int hi, int step);
// num / den rounded to the nearest, halves to even, in exact integers (0 for den 0).
int64_t div_round_even(int64_t num, int64_t den);
// A random value within percent of n: n - d .. n + d - 1, d = n * percent / 100 rounded
// (halves to even, exactly).
int randomnear(int n, int percent);

// The first width characters of text, padded with pad until at least width long.
std::string padtowidth(const std::string& text, const std::string& pad, int width);
// The general text-to-integer rule: leading blanks, "&H"/"&O"/"&B" or a signed
// decimal, up to the first character that does not fit; 0 without digits.
int text_to_int(const std::string& text);
// -1 when the whole text is an integer ("0", or a non-zero number running to its end).
int isintstring(const std::string& text);
// Strict parse: leading blanks, optional "-", digits only; else (or empty) the default.
int parseintdefault(const std::string& text, int default_value);

// The last component of a path ("\" read as "/", one trailing "/" ignored).
std::string pathlastpart(std::string path);
// The folder part of a path without its final "/"; empty when it has none.
std::string pathfolder(std::string path);
// The path without the extension of its last component (unchanged when it has none).
std::string stripextension(const std::string& path);
// The extension of the last component, without the dot; empty when it has none.
std::string fileextension(const std::string& path);
// A file name as the file browser shows it: unchanged.
std::string localfilename(const std::string& name);

// Every character code c becomes wrapstep(c, 0, 255, n).
std::string shiftchars(const std::string& text, int n);
// Only the characters of text found in set, in order.
std::string keepchars(const std::string& text, const std::string& set);
// The characters of text not found in set.
std::string removechars(const std::string& text, const std::string& set);
// The text with "\" before every character found in set.
std::string escapechars(const std::string& text, const std::string& set);
// Creates the file when missing (opened for reading and writing, then closed).
void touchfile(const std::string& name);

// The one random generator: seeded from the clock at start-up.
void random_seed_from_clock();
// Seeds it with a given value (the same value gives the same sequence).
void random_seed(double seed);
// A uniform value in [0, 1).
double random_unit();
// Tests: every random_unit comes from this function while it is set; nullptr restores.
using RandomSource = double (*)();
void set_random_source(RandomSource source);
// The source set now (nullptr: the generator).
RandomSource random_source_in_use();
