// Line wrapping and splitting of texts, and small helpers for growable arrays.
#pragma once

#include <span>
#include <string>
#include <vector>

// The text broken into lines of about width characters (a blank where one breaks
// is dropped, a longer word is cut) joined by the separator; a text of at most
// width characters comes back unchanged. A width below 1 counts as 1.
std::string wordwrap(const std::string& text, int width, const std::string& separator);
// Empties the array and fills it with the pieces of the text between the
// separators: k separators give k + 1 pieces. An empty separator gives one piece.
void splitstring(const std::string& text, std::vector<std::string>& pieces, const std::string& separator);
// 8 times the length of the longest line (lines split at character 10).
int textwidthpx(const std::string& text);
// Adds one element at the end holding the value.
void appendstring(std::vector<std::string>& array, const std::string& text);
void appendint(std::vector<int>& array, int value);
// The index of the first element equal to value, -1 when none is.
int findint(std::span<const int> array, int value);
// Fills index[0..count-1] with the ascending, stable order of count int keys, the
// first at `keys`, each further one `stride` bytes after the one before (so an
// array of records can be ordered by one field). Count 0 means the whole index
// array; a count beyond the index array is cut to it (logged).
void sortindices(std::span<int> index, const int* keys, int count, int stride);
// The text for negative, zero or positive n.
std::string pickbysign(int n, const std::string& negative, const std::string& zero, const std::string& positive);
// The text when n is 0, else the decimal text of n + k.
std::string numberordefault(int n, const std::string& text, int k);
// a when the condition is non-zero, else b.
std::string pickstring(int condition, const std::string& a, const std::string& b);
