// The current map's tiles and pass map, its layers' tilesets and tile
// animation, the walls around a hero or an NPC, and remembered map states.
#include "script/commands/command_families.h"

#include <algorithm>
#include <string>

#include "data/general_data.h"
#include "data/npcs.h"
#include "data/tilemap.h"
#include "game/world/caterpillar.h"
#include "game/world/current_map.h"
#include "game/world/map_properties.h"
#include "game/world/map_slices.h"
#include "game/world/walls.h"
#include "gfx/layer_tilesets.h"
#include "script/npc_references.h"
#include "script/script_hooks.h"
#include "script/script_services.h"

namespace {

constexpr int TILE_PIXELS = 20;
constexpr int PATTERN_TILES = 48;
constexpr int STATE_SLOTS = 32;
// In place of a state slot this number selects the state kept under the current map's own number.
constexpr int CURRENT_MAP_SLOT = 255;

int arg(int k) { return command_args[k]; }
// The count is the third word of the running script node; with no node it is 0, so arg_or falls
// back for every argument.
int arg_count() { return current_script_node ? current_script_node[2] : 0; }
// Argument k, or fallback when fewer were given.
int arg_or(int k, int fallback) { return arg_count() > k ? arg(k) : fallback; }

bool valid_layer(int layer) { return layer >= 0 && layer < static_cast<int>(tile_layers.size()); }
// The layer's tileset record, null for a bad layer or none loaded.
LayerTileset* layer_record(int layer) {
  // Both bounds are needed: the map must have the layer, and the tileset array must have a place
  // for it.
  return valid_layer(layer) && layer < MAP_LAYER_COUNT ? layer_tilesets[layer].get() : nullptr;
}

// The cell nearest (x, y) on a map of cells; false when it has none.
bool clamped_cell(const TileMap& map, int& x, int& y) {
  // An empty map has to be turned away first, because the clamps below need an upper bound of at
  // least 0.
  if (map.width <= 0 || map.height <= 0) return false;
  x = std::clamp(x, 0, map.width - 1);
  y = std::clamp(y, 0, map.height - 1);
  return true;
}

// On a map of 40 by 30 cells, (-3, 500) reads cell (0, 29). A map without cells reads as 0.
int read_clamped(const TileMap& map, int x, int y) { return clamped_cell(map, x, y) ? readblock(map, x, y) : 0; }
void write_clamped(TileMap& map, int x, int y, int value) {
  if (clamped_cell(map, x, y)) writeblock(map, x, y, value);
}

bool tile_command(int id) {
  switch (id) {
    case 97: {  // readmapblock
      const int layer = arg_or(2, 0);
      if (valid_layer(layer)) script_result = read_clamped(tile_layers[layer], arg(0), arg(1));
      return true;
    }
    case 98: {  // writemapblock
      const int layer = arg_or(3, 0);
      // Coordinates are clamped but the value is not: anything outside 0..255 leaves the tile as
      // it was. writepassblock differs and stores 300 as 255.
      if (valid_layer(layer) && arg(2) >= 0 && arg(2) <= 255) write_clamped(tile_layers[layer], arg(0), arg(1), arg(2));
      return true;
    }
    case 99: script_result = read_clamped(pass_map, arg(0), arg(1)); return true;  // readpassblock
    case 100: write_clamped(pass_map, arg(0), arg(1), std::clamp(arg(2), 0, 255)); return true;  // writepassblock
    default: return false;
  }
}

// Replaces loaded tilesets without changing gmap, unlike change_tileset, which records the choice
// there and reloads from it.
void load_tileset() {
  const int tileset = arg(0), layer = arg_or(1, -1);
  if (tileset > gen[GEN_LAST_TILESET]) return;
  if (layer < 0) {
    // With no layer named, a negative tileset reloads what gmap asks for. Otherwise the new one
    // goes to those of the first three layers whose gmap field is 0, meaning they have no tileset
    // of their own.
    if (tileset < 0) {
      load_map_tilesets(layer_tilesets, gmap, false);
    } else {
      for (int k = 0; k < 3; ++k)
        if (valid_layer(k) && gmap[layer_tileset_field(k)] == 0) load_layer_tileset(layer_tilesets, k, tileset, false);
    }
  } else if (tileset >= 0 && valid_layer(layer) && layer < MAP_LAYER_COUNT) {
    load_layer_tileset(layer_tilesets, layer, tileset, false);
  }
  update_map_slice_tilesets();
}

void change_tileset() {
  const int tileset = arg(0), layer = arg(1);
  if (tileset > gen[GEN_LAST_TILESET]) return;
  if (layer < 0) {
    if (tileset >= 0) gmap[GMAP_TILESET] = tileset;
  } else if (valid_layer(layer) && layer < MAP_LAYER_COUNT) {
    // Kept plus one so that 0 can mean no tileset of its own: tileset 4 is stored as 5, and -1 as
    // 0.
    gmap[layer_tileset_field(layer)] = std::max(0, tileset + 1);
  }
  // Must follow the gmap change, as the tilesets are loaded from it.
  load_map_tilesets(layer_tilesets, gmap, false);
  update_map_slice_tilesets();
}

int animation_start_tile(int tile, int layer) {
  // An ordinary tile is its own answer, even when the layer has no tileset loaded.
  if (tile < TILE_ANIM_FIRST) return tile;
  const LayerTileset* ts = layer_record(layer);
  if (tile > 255 || !ts) return 0;
  // Each pattern covers 48 tile numbers and has 20 entries in tap, the first being its start tile.
  // TILE_ANIM_FIRST + 50 is pattern 1, tile 2, so the result is tap[20] + 2.
  const int pattern = (tile - TILE_ANIM_FIRST) / PATTERN_TILES;
  return ts->tap[20 * pattern] + (tile - TILE_ANIM_FIRST) % PATTERN_TILES;
}

bool tileset_command(int id) {
  switch (id) {
    case 144: load_tileset(); return true;
    case 305: change_tileset(); return true;
    case 306:  // layertileset
      if (const LayerTileset* ts = layer_record(arg(0))) script_result = ts->tileset;
      return true;
    case 253: {  // settileanimationoffset
      LayerTileset* ts = layer_record(arg_or(2, 0));
      // The remainder brings an offset past the tileset's end back into it: TILESET_TILES + 3
      // becomes 3.
      if (ts && (arg(0) == 0 || arg(0) == 1)) ts->anim[arg(0)].offset = arg(1) % TILESET_TILES;
      return true;
    }
    case 254: {  // gettileanimationoffset
      const LayerTileset* ts = layer_record(arg_or(1, 0));
      if (ts && (arg(0) == 0 || arg(0) == 1)) script_result = ts->anim[arg(0)].offset;
      return true;
    }
    case 255: script_result = animation_start_tile(arg(0), arg_or(1, 0)); return true;
    default: return false;
  }
}

// Whether a one-tile step from pixel position (x, y) in the direction is blocked.
int step_blocked(int x, int y, int direction) {
  // Directions 0 and 2 move along y, 1 and 3 along x. Any other leaves both at 0, so the wall
  // check is asked about no movement.
  int xgo = 0, ygo = 0;
  switch (direction) {
    case 0: ygo = TILE_PIXELS; break;
    case 1: xgo = -TILE_PIXELS; break;
    case 2: ygo = -TILE_PIXELS; break;
    case 3: xgo = TILE_PIXELS; break;
  }
  // Pixels become tiles by whole division, so between two tiles the lower one is tested: x 45 is
  // tile 2.
  return check_wall(x / TILE_PIXELS, y / TILE_PIXELS, xgo, ygo, false);
}

bool wall_command(int id) {
  switch (id) {
    case 258:  // checkherowall
      if (arg(0) >= 0 && arg(0) <= 3) script_result = step_blocked(caterpillar_x[arg(0)], caterpillar_y[arg(0)], arg(1));
      return true;
    case 259: {  // checknpcwall
      const int instance = npc_reference(arg(0), 0);
      // A reference that finds no NPC leaves script_result unchanged, as a hero number outside
      // 0..3 does above.
      if (instance >= 0) script_result = step_blocked(npc_instances[instance].x, npc_instances[instance].y, arg(1));
      return true;
    }
    default: return false;
  }
}

void map_state_command(int id) {
  const int parts = arg(0), slot = arg(1);
  switch (id) {
    case 245: case 246: {  // savemapstate, loadmapstate
      // Slots 0..31 are saved under the prefix "state", and 255 under "map" with the current map's
      // number, so slot 5 and map 5 stay apart. Other slots are ignored.
      const bool state_slot = slot >= 0 && slot < STATE_SLOTS;
      if (!state_slot && slot != CURRENT_MAP_SLOT) return;
      const int n = state_slot ? slot : current_map.map;
      const char* prefix = state_slot ? "state" : "map";
      if (id == 245) script_hooks.save_map_state(n, parts, prefix);
      else script_hooks.load_map_state(n, parts, prefix, state_slot);
      return;
    }
    // This and the next command ignore the slot argument and work on the current map only.
    case 247: load_map_parts(current_map.map, parts); return;         // resetmapstate
    case 248: script_hooks.delete_map_state(current_map.map, parts); return;  // deletemapstate
  }
}

}  // namespace

bool map_tile_commands(int id) {
  if (tile_command(id) || tileset_command(id) || wall_command(id)) return true;
  // Ids outside 245..248 are left to the next family in perform_game_command.
  if (id < 245 || id > 248) return false;
  map_state_command(id);
  return true;
}
