#include "game/world/walkabouts.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "data/bitset.h"
#include "data/debug_log.h"
#include "data/general_data.h"
#include "data/npcs.h"
#include "data/sprite_kinds.h"
#include "data/uicolors.h"
#include "game/world/caterpillar.h"
#include "game/world/map_properties.h"
#include "game/world/party.h"
#include "game/world/tag_caches.h"
#include "game/world/vehicle_state.h"
#include "game/world/walls.h"
#include "gfx/draw.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "gfx/pal16.h"

WalkaboutImage hero_walkabouts[4];

namespace {

constexpr int LAST_TRAIL_POINT = 15;
// Per rank: its missing sprite was logged since the party's sprites were last loaded.
bool hero_sprite_missing_logged[4];

void unload_npc_sprite(NPCType& def) {
  SpriteWithPalette pair{def.sprite, def.pal};
  unload_sprite_with_palette(pair);
  def.sprite = nullptr;
  def.pal = nullptr;
}

}  // namespace

void walkabouts_reset() {
  for (WalkaboutImage& w : hero_walkabouts) unload_sprite_with_palette(w);
  for (NPCType& def : npc_defs) unload_npc_sprite(def);
  for (bool& logged : hero_sprite_missing_logged) logged = false;
}

void reload_party_sprites() {
  for (int rank = 0; rank < 4; ++rank) {
    WalkaboutImage& w = hero_walkabouts[rank];
    unload_sprite_with_palette(w);
    hero_sprite_missing_logged[rank] = false;
    int slot = rank_to_slot(rank);
    if (slot < 0) continue;
    // The slot's own walkabout (scripts may change it), not the definition's.
    load_sprite_with_palette(w, SPRITE_KIND_WALKABOUT, hero_stats[slot][STAT_MAX][STAT_SPRITE],
                             hero_stats[slot][STAT_MAX][STAT_PALETTE]);
  }
  update_hero_tags();
}

void reload_walkabout_sprites() {
  reload_party_sprites();
  // A definition like the one before it takes another reference to what that
  // one got: a map's unused definitions are all alike, and each would look its
  // set and palette up in the caches again.
  const NPCType* before = nullptr;
  for (NPCType& def : npc_defs) {
    SpriteWithPalette pair{def.sprite, def.pal};
    if (before && before->sprite && before->pal && def.picture == before->picture && def.palette == before->palette) {
      unload_sprite_with_palette(pair);
      pair.sprite = frame_addref(before->sprite);
      pair.pal = before->pal;
      ++pair.pal->refcount;
    } else {
      load_sprite_with_palette(pair, SPRITE_KIND_WALKABOUT, def.picture, def.palette);
    }
    def.sprite = pair.sprite;
    def.pal = pair.pal;
    before = &def;
  }
}

namespace {

// A trail point a fifth of the way on. Halves go to the even neighbour, as the
// default rounding mode does; the points come from saved games, so the sums are
// made in floating point and held to the int range.
int step_towards(int from, int a, int b) {
  double v = std::nearbyint(from + (static_cast<double>(b) - a) / 5.0);
  return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

void interpolate_caterpillar() {
  for (int h = 0; h < LAST_TRAIL_POINT; h += 5) {
    for (int j = h + 1; j < h + 5; ++j) {
      caterpillar_x[j] = step_towards(caterpillar_x[j - 1], caterpillar_x[h], caterpillar_x[h + 5]);
      caterpillar_y[j] = step_towards(caterpillar_y[j - 1], caterpillar_y[h], caterpillar_y[h + 5]);
      caterpillar_dir[j] = caterpillar_dir[h];
    }
  }
}

namespace {

// Positions and heights from scripts and saved games may be anywhere: sums are
// made wide and held to a range that no blit or rectangle overflows.
constexpr long long HELD_OFFSET = 1 << 20;
int held(long long v) { return static_cast<int>(std::clamp(v, -HELD_OFFSET, HELD_OFFSET)); }

// Frame 2 * direction + walk / 2 of a walkabout set. Direction and walk counter
// are held to 0..3 here as the loaders hold them, since scripts set them too.
void draw_walkabout(Frame* sprite, const Pal16* pal, int dir, int walk, int x, int y, int page) {
  int f = 2 * (dir & 3) + (walk & 3) / 2;
  if (f >= sprite->arraylen) return;
  frame_blit_page(frame_element(sprite, f), pal ? &pal->col : nullptr, x, y, 1, true, page);
}

// The screen position of a walkabout standing at map pixel (x, y) on the page.
void screen_pos(int x, long long y, const Frame* target, int& sx, int& sy) {
  walkabout_screen_pos(x, held(y + gmap[GMAP_FOOT_OFFSET]), sx, sy, 20 * map_width, 20 * map_height,
                       gmap[GMAP_EDGE_MODE], target->w, target->h);
}

}  // namespace

int wrap_screen_offset(int p, int s, int m) {
  if (m <= 0) return p;
  int c = p % m + 10;
  if (c >= 0) c -= m;
  int h = c + m;
  return h - s < -c ? h - 10 : c - 10;
}

int walkabout_screen_pos(int x, int y, int& sx, int& sy, int map_w, int map_h, int edge, int page_w, int page_h) {
  int dx = held(static_cast<long long>(x) - camera.x), dy = held(static_cast<long long>(y) - camera.y);
  if (edge == EDGE_WRAP) {
    sx = wrap_screen_offset(dx, page_w, map_w);
    sy = wrap_screen_offset(dy, page_h, map_h);
  } else {
    sx = dx;
    sy = dy;
  }
  return -1;
}

void cathero(int page) {
  Frame* target = page_frame(page, "cathero");
  if (!target) return;
  bool riding = vehicle_state.active != 0;
  bool leader_only = riding && vehicle_state.dat.ShowLeaderOnly;
  bool phase = vehicle_state.mounting || vehicle_state.cleanup || vehicle_state.ahead;
  if (riding && !phase && !leader_only && !vehicle_state.dat.ShowHeroes) return;
  bool caterpillar = readbit(gen, GEN_OPTION_BITS, OPT_CATERPILLAR) && !leader_only;
  int order[4], n = 0;
  for (int r = 0; r < (caterpillar ? 4 : 1); ++r)
    if (rank_to_slot(r) >= 0) order[n++] = r;
  // Lower heroes are drawn later, over the others; equal ones keep this swap's order.
  for (int p = 0; p < n; ++p)
    for (int q = p + 1; q < n; ++q)
      if (caterpillar_y[5 * order[q]] < caterpillar_y[5 * order[p]]) std::swap(order[p], order[q]);
  for (int i = 0; i < n; ++i) {
    int r = order[i], point = 5 * r;
    const WalkaboutImage& w = hero_walkabouts[r];
    if (!w.sprite) {
      // Logged once and left out, so the game goes on without the picture.
      if (!hero_sprite_missing_logged[r])
        debug(caterpillar ? "cathero: hero sprite " + std::to_string(r) + " missing!"
                          : "cathero: hero sprite missing!");
      hero_sprite_missing_logged[r] = true;
      continue;
    }
    int sx, sy;
    screen_pos(caterpillar_x[point], caterpillar_y[point], target, sx, sy);
    draw_walkabout(w.sprite, w.pal, caterpillar_dir[point], hero_walk_frame[r], sx,
                   held(static_cast<long long>(sy) - caterpillar_z[point]), page);
  }
}

void draw_npcs(int page) {
  Frame* target = page_frame(page, "draw_npcs");
  if (!target) return;
  for (int i = 0; i < NPC_MAP_PLACEMENTS; ++i) {
    const NPCInstance& npc = npc_instances[i];
    if (npc.id <= 0 || npc.id > NPC_DEF_COUNT) continue;
    const NPCType& def = npc_defs[npc.id - 1];
    int sx, sy;
    screen_pos(npc.x, npc.y, target, sx, sy);
    int z = vehicle_state.active && i == vehicle_state.npc ? caterpillar_z[0] : 0;
    if (z != 0 && !vehicle_state.dat.NoShadow) {
      // The shadow stays on the ground, without the wrap's choice of copy.
      int gx = held(static_cast<long long>(npc.x) - camera.x);
      int gy = held(static_cast<long long>(npc.y) + gmap[GMAP_FOOT_OFFSET] - camera.y);
      rectangle_page(gx + 6, gy + 13, 8, 5, uicolor(17), page);
      rectangle_page(gx + 5, gy + 14, 10, 3, uicolor(17), page);
    }
    if (def.sprite)
      draw_walkabout(def.sprite, def.pal, npc.dir, npc.frame, sx, held(static_cast<long long>(sy) - z), page);
  }
}
