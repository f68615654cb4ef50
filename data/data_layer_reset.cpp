/*
 * Unloads the tile layers and pass map, then resets NPCs, general data, tags, names and the attack
 * cache.
 */
#include "data/data_layer_reset.h"

#include "data/attacks.h"
#include "data/general_data.h"
#include "data/names.h"
#include "data/npcs.h"
#include "data/tags.h"
#include "data/tilemap.h"

void data_layer_reset() {
  UnloadTilemaps(tile_layers);
  UnloadTilemap(pass_map);
  npcs_reset();
  general_data_reset();
  tags_reset();
  names_reset();
  attack_cache_end();
}
