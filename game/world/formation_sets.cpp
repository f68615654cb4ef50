/*
 * Picks a formation by stepping a pointer round the set's slots a random number of times, counting
 * only filled ones. The pointer outlives the call, so the next pick starts there, even for another
 * set.
 */
#include "game/world/formation_sets.h"

#include <vector>

#include "data/game_paths.h"
#include "data/records.h"
#include "data/util.h"

namespace {

// The formation slot pointer, shared by every set for the whole run.
int formation_slot = 0;

}  // namespace

int choose_random_formation(int set) {
  std::vector<int> rec(EFS_WORDS, 0);
  loadrecord_file(rec, game_lump(".efs"), EFS_WORDS, set, true);
  bool any = false;
  for (int i = 1; i <= EFS_SLOTS; ++i) any = any || rec[static_cast<size_t>(i)] != 0;
  // Without a filled slot the do-while below would never end.
  if (!any) return -1;
  double r = random_unit();
  int n = randomnear(19, 27);
  int moves = static_cast<int>(n * r) + 1;
  for (int m = 0; m < moves; ++m) {
    do {
      formation_slot = (formation_slot + 1) % EFS_SLOTS;
    } while (rec[static_cast<size_t>(formation_slot) + 1] == 0);
  }
  return rec[static_cast<size_t>(formation_slot) + 1] - 1;
}
