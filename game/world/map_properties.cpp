/*
 * Loads the parts of a map into the shared state the engine plays from: the gmap words, tile
 * layers, wall map and NPC tables. The load functions read a map's lumps, then refresh what
 * depends on them. The two apply functions do that refreshing from gmap and tile_layers as they
 * stand, without reading a lump, so they must run after those are filled.
 */
#include "game/world/map_properties.h"

#include <algorithm>
#include <vector>

#include "data/binsize.h"
#include "data/game_paths.h"
#include "game/world/caterpillar.h"
#include "gfx/layer_tilesets.h"
#include "data/map_lumps.h"
#include "data/npcs.h"
#include "data/records.h"
#include "data/tilemap.h"
#include "game/world/map_slices.h"
#include "game/world/npc_state.h"
#include "game/world/walkabouts.h"
#include "game/world/walls.h"
#include "game/world/working_files.h"
#include "gfx/tilemap_draw.h"

int gmap[GMAP_SIZE];
int map_width = 0, map_height = 0;

void map_properties_reset() {
  for (int& w : gmap) w = 0;
  map_width = map_height = 0;
}

std::vector<int> read_map_record(int map) {
  int size = getbinsize(BINSIZE_MAP);
  // A size of 41 bytes gives 20 words, and 43 gives 22.
  int n = size / 2 + ((size & 1) && ((size / 2) & 1) ? 1 : 0);  // halves round to even
  // At least one word is allocated even for a size of 0; the resize below then cuts the result
  // back to n.
  std::vector<int> record(static_cast<size_t>(std::max(n, 1)), 0);
  loadrecord_file(record, game_lump(".map"), n, map, true);
  record.resize(static_cast<size_t>(std::max(n, 0)));
  return record;
}

void load_map_properties(int map) {
  std::vector<int> record = read_map_record(map);
  // A longer record than gmap holds keeps only the words the player knows.
  std::copy_n(record.begin(), std::min(static_cast<int>(record.size()), GMAP_RECORD_WORDS), gmap);
  apply_map_properties();
}

void apply_map_properties() {
  // Zero stands for the default of 2, written back into gmap so that later readers see the
  // resolved value.
  if (gmap[GMAP_OVERHEAD_LAYER] == 0) gmap[GMAP_OVERHEAD_LAYER] = 2;
  load_map_tilesets(layer_tilesets, gmap, true);
  update_map_slice_tilesets();
  load_map_backdrop();
  int edge = gmap[GMAP_EDGE_MODE];
  // Edge modes other than these three leave the outside tile as it was.
  if (edge == EDGE_CROP || edge == EDGE_WRAP) map_set_outside_tile(-1);
  if (edge == EDGE_OUTSIDE_TILE) map_set_outside_tile(gmap[GMAP_OUTSIDE_TILE]);
}

void load_map_npc_locations(int map) {
  LoadNPCLocations(map_lump_name(map, "l"), npc_instances);
  update_npc_visibility();
}

void load_map_npc_definitions(int map) {
  LoadNPCDefinitions(map_lump_name(map, "n"), npc_defs);
  update_npc_visibility();
  reload_walkabout_sprites();
}

void load_map_tiles(int map) {
  LoadTilemaps(tile_layers, map_lump_name(map, "t"));
  apply_map_tiles();
}

void apply_map_tiles() {
  // The first layer sets the size of the whole map; with no layers it is 0 by 0.
  map_width = tile_layers.empty() ? 0 : tile_layers[0].width;
  map_height = tile_layers.empty() ? 0 : tile_layers[0].height;
  update_map_slices();
  // The new map may be smaller, so the leading caterpillar position is confined once the size is
  // known.
  confine_to_map(caterpillar_x[0], caterpillar_y[0], 20);
}

void load_map_passability(int map) { LoadTilemap(pass_map, map_lump_name(map, "p")); }

// Each bit loads its part independently, so a caller can refresh one and keep the live state of
// the others.
void load_map_parts(int map, int bits) {
  if (bits & MAPPART_PROPERTIES) load_map_properties(map);
  if (bits & MAPPART_NPC_LOCATIONS) load_map_npc_locations(map);
  if (bits & MAPPART_NPC_DEFINITIONS) load_map_npc_definitions(map);
  if (bits & MAPPART_TILES) load_map_tiles(map);
  if (bits & MAPPART_PASS) load_map_passability(map);
}

int map_overhead_layer() {
  int layers = static_cast<int>(tile_layers.size());
  // The upper bound is at least 1, since std::clamp needs ordered bounds even with no layers. A
  // stored 2 on a one-layer map gives 1.
  return std::clamp(gmap[GMAP_OVERHEAD_LAYER], 1, std::max(layers, 1));
}
