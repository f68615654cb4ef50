// The points where a hero's hand and a weapon's handle meet.
#include <cstdint>

#include "battle/action_anim.h"
#include "data/file_prims.h"
#include "data/game_paths.h"

namespace {

constexpr int HERO_RECORD_BYTES = 636;
constexpr int HERO_HAND_BYTE = 594;
constexpr int ITEM_RECORD_BYTES = 200;
constexpr int ITEM_HANDLE_BYTE = 156;

// The word at byte offset `at` of the lump; file positions count from 1.
int word_at(const char* ext, int64_t at) { return at < 0 ? 0 : readwordfromfile(game_lump(ext), at + 1); }

int64_t point_offset(int point, int axis) { return 4 * int64_t{point != 0} + 2 * int64_t{axis != 0}; }

}  // namespace

int hero_hand_point(int hero, int point, int axis) {
  return word_at(".dt0", int64_t{hero} * HERO_RECORD_BYTES + HERO_HAND_BYTE + point_offset(point, axis));
}

int item_handle_point(int item, int point, int axis) {
  if (item < 0) return 0;
  return word_at(".itm", int64_t{item} * ITEM_RECORD_BYTES + ITEM_HANDLE_BYTE + point_offset(point, axis));
}
