/*
 * Keeps one tileset per map layer, with its frames, its animation record and the running state of
 * two tile patterns. Loading a map picks each layer's tileset from the map's words, reuses a slot
 * that already holds it and restarts the patterns. Each cycle then runs both patterns of the
 * loaded layers, which moves their offsets, and drawing code can turn these into tile numbers. The
 * frames are counted references, so slots have to be emptied through free_layer_tileset.
 */
#include "gfx/layer_tilesets.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/records.h"
#include "data/tags.h"
#include "gfx/frame.h"
#include "gfx/sprite_cache.h"

LayerTilesets layer_tilesets;

namespace {

enum TapOp { TAP_END = 0, TAP_UP = 1, TAP_DOWN = 2, TAP_RIGHT = 3, TAP_LEFT = 4, TAP_WAIT = 5, TAP_TAG = 6 };
constexpr int TAP_STEPS = 9;
constexpr int TAP_OPS_PER_TICK = 10;

// The % operator keeps the sign of v, so a negative remainder is lifted by m: -16 modulo 160 gives
// 144.
int floor_mod(int64_t v, int m) {
  int64_t r = v % m;
  return static_cast<int>(r < 0 ? r + m : r);
}

// Words past the end read 0, which as an operation is TAP_END.
int tap_word(std::span<const int> tap, int i) { return i < static_cast<int>(tap.size()) ? tap[i] : 0; }

// Offsets stay in 0..159: the drawn tile depends only on them modulo 160, and an
// endless "up" pattern must not overflow.
void move_offset(TileAnimState& s, int64_t delta) { s.offset = floor_mod(int64_t{s.offset} + delta, TILESET_TILES); }

void next_step(TileAnimState& s) { s.step = s.step >= TAP_STEPS - 1 ? 0 : s.step + 1; }

// From base on, the record holds the start tile, the stopping tag, nine operations and their nine
// values. With "down 1, wait 3, end" the offset becomes 16 and three ticks later the end sets it
// to 0; the same tick then goes on from step 0 and makes it 16 again.
void run_pattern(TileAnimState& s, std::span<const int> tap, int base) {
  if (check_tag(tap_word(tap, base + 1), 0)) return;  // stopped: wait does not count down
  s.wait = std::max(s.wait - 1, 0);
  if (s.wait > 0) return;
  if (s.step < 0 || s.step >= TAP_STEPS) s.step = 0;  // a state set from outside
  // The budget ends the tick for a pattern without waits, which would otherwise loop forever.
  for (int budget = TAP_OPS_PER_TICK; budget > 0 && s.wait == 0; --budget) {
    int code = tap_word(tap, base + 2 + s.step);
    int64_t value = tap_word(tap, base + 11 + s.step);
    switch (code) {
      case TAP_END:
        if (s.step != 0) s.offset = 0;
        s.step = 0;
        break;
      case TAP_UP: move_offset(s, -16 * value); next_step(s); break;
      case TAP_DOWN: move_offset(s, 16 * value); next_step(s); break;
      case TAP_RIGHT: move_offset(s, value); next_step(s); break;
      case TAP_LEFT: move_offset(s, -value); next_step(s); break;
      case TAP_WAIT:
        // A wait of 1 resumes on the next tick, and 0 goes straight on within this one.
        s.wait = static_cast<int>(value);
        next_step(s);
        break;
      case TAP_TAG:
        // A failed check starts the pattern over instead of going on.
        if (check_tag(static_cast<int>(value), 0)) {
          next_step(s);
        } else {
          s.step = 0;
          s.offset = 0;
        }
        break;
      default: next_step(s); break;
    }
  }
}

bool valid_layer(int k, const char* routine) {
  if (k >= 0 && k < MAP_LAYER_COUNT) return true;
  debug(std::string(routine) + ": bad layer " + std::to_string(k));
  return false;
}

}  // namespace

void loadtileanimations(int n, std::span<int> tap) {
  // The setup comes first because the load is not told which buffer to fill; the span is cut to
  // one record at most.
  record_buffer_setup(tap.first(std::min<size_t>(tap.size(), TAP_RECORD_WORDS)), TAP_RECORD_BYTES, -1);
  record_buffer_load(game_lump(".tap"), n, 0);
}

void savetileanimations(int n, std::span<int> tap) {
  record_buffer_setup(tap.first(std::min<size_t>(tap.size(), TAP_RECORD_WORDS)), TAP_RECORD_BYTES, -1);
  record_buffer_store(game_lump(".tap"), n, 0);
}

void step_tile_animation(TileAnimState (&states)[2], std::span<const int> tap) {
  run_pattern(states[0], tap, 0);
  run_pattern(states[1], tap, 20);
}

int animated_tile(int v, int first_offset, int second_offset) {
  // The higher range is tested first, since its values would pass the other test too.
  if (v >= TILE_ANIM_SECOND) return floor_mod(int64_t{v} - 48 + second_offset, TILESET_TILES);
  if (v >= TILE_ANIM_FIRST) return floor_mod(int64_t{v} + first_offset, TILESET_TILES);
  return v;
}

int tile_anim_offset(const LayerTileset* ts, int p) {
  if (!ts || p < 0 || p > 1) return 0;
  return floor_mod(int64_t{ts->tap[20 * p]} + ts->anim[p].offset, TILESET_TILES);
}

void free_layer_tileset(std::unique_ptr<LayerTileset>& slot) {
  if (!slot) return;
  frame_release(slot->tiles);
  slot.reset();
}

void unload_map_tilesets(LayerTilesets& slots) {
  for (auto& slot : slots) free_layer_tileset(slot);
}

void share_tile_animation(LayerTilesets& slots, int k) {
  if (!valid_layer(k, "share_tile_animation") || !slots[k]) return;
  for (int i = 0; i < MAP_LAYER_COUNT; ++i) {
    // Copies from the lowest other layer with the same tileset, so that both layers show the first
    // pattern in step.
    if (i == k || !slots[i] || slots[i]->tileset != slots[k]->tileset) continue;
    slots[k]->anim[0] = slots[i]->anim[0];
    return;
  }
}

void load_layer_tileset(LayerTilesets& slots, int k, int t, bool share) {
  if (!valid_layer(k, "load_layer_tileset")) return;
  // A slot that already has this tileset keeps its frames and record, and just its animation
  // restarts.
  if (!slots[k] || slots[k]->tileset != t) {
    free_layer_tileset(slots[k]);
    slots[k] = std::make_unique<LayerTileset>();
    slots[k]->tileset = t;
    slots[k]->tiles = tileset_frames_get(t);
    loadtileanimations(t, std::span<int>(slots[k]->tap, TAP_RECORD_WORDS));
  }
  slots[k]->anim[0] = TileAnimState{};
  slots[k]->anim[1] = TileAnimState{};
  // After the restart above, which would wipe out a shared state.
  if (share) share_tile_animation(slots, k);
}

int layer_tileset_field(int k) {
  if (k < 0 || k >= MAP_LAYER_COUNT) return -1;
  // Layers 0 to 2 use words 22 to 24, and the later layers start at 26, skipping 25.
  return k <= 2 ? 22 + k : 23 + k;
}

void load_map_tilesets(LayerTilesets& slots, std::span<const int> map_words, bool reset) {
  auto word = [&](int i) { return i < static_cast<int>(map_words.size()) ? map_words[i] : 0; };
  std::string missing;
  for (int i = 0; i < MAP_LAYER_COUNT; ++i) {
    int w = word(layer_tileset_field(i));
    // The word holds the tileset number plus one, so 5 means tileset 4; 0 or less falls back to
    // the map's general tileset in word 0.
    int t = w > 0 ? w - 1 : word(0);
    load_layer_tileset(slots, i, t, true);
    // Also drops the state just shared from another layer, so both patterns begin at zero.
    if (reset) {
      slots[i]->anim[0] = TileAnimState{};
      slots[i]->anim[1] = TileAnimState{};
    }
    if (!slots[i]->tiles) missing += " layer " + std::to_string(i) + " tileset " + std::to_string(t) + ";";
  }
  // Said once here: a layer without its tiles draws nothing, frame after frame, silently.
  if (!missing.empty()) {
    // Drops the last semicolon, as the message adds its own.
    missing.pop_back();
    debug("load_map_tilesets: no tiles for" + missing + "; those layers draw nothing");
  }
}

void cycle_tile_animations(LayerTilesets& slots) {
  for (auto& slot : slots) {
    // Each layer advances its own state, even where layers use the same tileset.
    if (slot) step_tile_animation(slot->anim, std::span<const int>(slot->tap, TAP_RECORD_WORDS));
  }
}

void dump_layer_tilesets(const LayerTilesets& slots) {
  for (int k = 0; k < MAP_LAYER_COUNT; ++k) {
    debug(std::to_string(k) + ": " + (slots[k] ? std::to_string(slots[k]->tileset) : std::string("NULL")));
  }
}
