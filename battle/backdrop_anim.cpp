/*
 * Steps a formation's backdrop through its records as ticks pass and loads the one reached into a
 * page. The caller keeps counter between calls, since it carries the progress toward the next
 * step.
 */
#include "battle/backdrop_anim.h"

#include "battle/formation.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/util.h"
#include "gfx/pages.h"
#include "gfx/sprite_cache.h"

namespace {
constexpr int BACKDROP_PAGE = 2;
constexpr int FIRST_ANIMATED_FORMAT = 6;
}  // namespace

void animate_backdrop(BattleState& state, const int* f, int& counter) {
  if (f[FORMATION_BACKDROP_FRAMES] <= 0 || gen[GEN_FORMAT_VERSION] < FIRST_ANIMATED_FORMAT) return;
  counter = wrapstep(counter, 0, f[FORMATION_BACKDROP_TICKS], 1);
  // Only the tick on which the counter comes round to 0 moves on to another record.
  if (counter != 0) return;
  state.backdrop = wrapstep(state.backdrop, f[FORMATION_BACKDROP], f[FORMATION_BACKDROP] + f[FORMATION_BACKDROP_FRAMES], 1);
  // Without a backdrop count there is no record to show: the backdrop stays.
  if (gen[GEN_BACKDROP_COUNT] <= 0) return;
  Frame* page = page_frame(BACKDROP_PAGE, "animate_backdrop");
  if (page) loadpage(game_lump(".mxs"), state.backdrop % gen[GEN_BACKDROP_COUNT], page);
}
