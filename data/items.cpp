/*
 * Loads and saves item records as plain word arrays, clearing the target before a load so that a
 * refused index cannot leave an earlier item's words behind.
 */
#include "data/items.h"

#include <algorithm>
#include <string>

#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/records.h"

void loaditemdata(std::span<int> array, int n) {
  // A span under 100 elements is cleared only to its own length.
  std::fill_n(array.begin(), std::min(array.size(), static_cast<size_t>(ITEM_WORDS)), 0);
  if (n < 0 || n > gen[GEN_LAST_ITEM]) {
    debug("loaditemdata: " + std::to_string(n) + " out of range");
    return;
  }
  if (!loadrecord_file(array, game_lump(".itm"), ITEM_WORDS, n, true))
    debug("loaditemdata: " + std::to_string(n) + " loadrecord failed");
}

void saveitemdata(std::span<const int> array, int n) { storerecord_file(array, game_lump(".itm"), ITEM_WORDS, n); }
