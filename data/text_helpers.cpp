/*
 * Breaks texts into lines and pieces, measures them, and provides small array and choice helpers.
 * The functions share no state: they work on their arguments and return a result or change the
 * array they were given. wordwrap builds its lines in one forward pass, while sortindices orders
 * an index array and leaves the keyed records where they are.
 */
#include "data/text_helpers.h"

#include <algorithm>
#include <cstring>

#include "data/debug_log.h"

std::string wordwrap(const std::string& text, int width, const std::string& separator) {
  // A width below 1 would cut nothing off a long word and never end.
  if (width < 1) width = 1;
  size_t wide = static_cast<size_t>(width);
  if (text.size() <= wide) return text;
  std::string result;
  size_t pos = 0;  // the rest of the text begins here
  while (pos < text.size()) {
    size_t left = text.size() - pos;
    size_t look = std::min(wide + 1, left);
    // A one-character separator already in the text ends the line early, and the width count
    // starts afresh after it. Longer separators are not looked for.
    if (separator.size() == 1) {
      const char* head = text.data() + pos;
      const void* hit = std::memchr(head, separator[0], look);
      if (hit) {
        size_t i = static_cast<const char*>(hit) - head;
        result.append(text, pos, i).append(separator);
        pos += i + 1;
        continue;
      }
    }
    // The rest goes out whole even when it is one character over the width, so the search below
    // can read text[pos + wide] without passing the end.
    if (left <= wide + 1) {
      result.append(text, pos, left);
      break;
    }
    size_t blank = std::string::npos;
    // Searches backwards for the last blank that still leaves at most wide characters before it.
    // With width 5, "hello brave world" breaks at index 5 and then at 11, giving three words on
    // three lines.
    for (size_t k = pos + wide + 1; k-- > pos;)
      if (text[k] == ' ') {
        blank = k;
        break;
      }
    if (blank != std::string::npos) {
      result.append(text, pos, blank - pos).append(separator);
      // Skipping the blank moves pos on even when the line before it is empty, so the loop always
      // ends.
      pos = blank + 1;
    } else {
      result.append(text, pos, wide).append(separator);
      pos += wide;
    }
  }
  return result;
}

void splitstring(const std::string& text, std::vector<std::string>& pieces, const std::string& separator) {
  // pieces is overwritten before text is read, so text must not be one of its elements.
  pieces.assign(1, std::string());
  // An empty separator would match at every position, so it is treated as not found.
  size_t p = separator.empty() ? std::string::npos : text.find(separator);
  if (p == std::string::npos) {
    pieces[0] = text;
    return;
  }
  size_t start = 0;
  pieces.clear();
  while (p != std::string::npos) {
    pieces.push_back(text.substr(start, p - start));
    // Only the separator's first character is skipped: the rest of a longer one
    // leads the next piece.
    start = p + 1;
    p = text.find(separator, start);
  }
  // Runs even when nothing follows the last separator: "a,b," split at "," ends with an empty
  // third piece.
  pieces.push_back(text.substr(start));
}

int textwidthpx(const std::string& text) {
  size_t longest = 0, start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    size_t len = (end == std::string::npos ? text.size() : end) - start;
    longest = std::max(longest, len);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return static_cast<int>(longest * 8);
}

void appendstring(std::vector<std::string>& array, const std::string& text) { array.push_back(text); }

void appendint(std::vector<int>& array, int value) { array.push_back(value); }

int findint(std::span<const int> array, int value) {
  for (size_t i = 0; i < array.size(); ++i)
    if (array[i] == value) return static_cast<int>(i);
  return -1;
}

// Sorts a private copy of the keys and moves the index entries in step. Keys 30, 10, 20 give the
// index 1, 2, 0. Entries past count stay untouched, and null keys leave the whole index as it was.
void sortindices(std::span<int> index, const int* keys, int count, int stride) {
  if (count == 0) count = static_cast<int>(index.size());
  if (count < 0 || static_cast<size_t>(count) > index.size()) {
    debug("sortindices: " + std::to_string(count) + " keys will not fit in " + std::to_string(index.size()) +
          " element array");
    count = count < 0 ? 0 : static_cast<int>(index.size());
  }
  if (count == 0 || !keys) return;
  std::vector<int> copied(static_cast<size_t>(count));
  const char* place = reinterpret_cast<const char*>(keys);
  // Copied bytewise because stride is in bytes and a key need not be aligned for an int.
  for (int i = 0; i < count; ++i) std::memcpy(&copied[i], place + static_cast<long>(i) * stride, sizeof(int));
  // Insertion sort: stable, and the counts here are small.
  index[0] = 0;
  for (int i = 1; i < count; ++i) {
    int key = copied[i];
    int j = i - 1;
    // The strict comparison keeps equal keys in their first order; "<=" would reverse them.
    while (j >= 0 && key < copied[j]) {
      copied[j + 1] = copied[j];
      index[j + 1] = index[j];
      --j;
    }
    copied[j + 1] = key;
    index[j + 1] = i;
  }
}

std::string pickbysign(int n, const std::string& negative, const std::string& zero, const std::string& positive) {
  return n < 0 ? negative : n == 0 ? zero : positive;
}

std::string numberordefault(int n, const std::string& text, int k) {
  // Widened before the addition so that the sum is not limited to int where long is larger. For
  // example, n = 3 with k = -1 gives "2".
  return n == 0 ? text : std::to_string(static_cast<long>(n) + k);
}

std::string pickstring(int condition, const std::string& a, const std::string& b) { return condition != 0 ? a : b; }
