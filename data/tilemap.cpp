/*
 * Moves tile maps between files and byte-per-cell layers, guards access to single cells, and looks
 * up battle zones straight from an open file. Both loaders go through load_layers and both savers
 * through save_layers, so one-layer and many-layer files share the same size checks. Cell reads
 * and writes pass in_map first, which also covers maps whose cells have been freed. Zones are not
 * held in memory: foemap_open sets a shared handle, foemap_zone seeks in it for each lookup, and
 * zones read 0 until an open succeeds.
 */
#include "data/tilemap.h"

#include <algorithm>

#include "data/debug_log.h"
#include "data/file_prims.h"
#include "data/map_file_io.h"

std::vector<TileMap> tile_layers(1);
TileMap pass_map;

namespace {

// The minimums are also the size of the substitute layer. load_layers clamps a header into these
// bounds, while tilemap_file_layers refuses a header outside them.
constexpr int MIN_WIDTH = 16, MIN_HEIGHT = 10, MAX_SIDE = 32678;

void set_empty_layer(TileMap& map, int layer) {
  map.width = MIN_WIDTH;
  map.height = MIN_HEIGHT;
  map.cells.assign(MIN_WIDTH * MIN_HEIGHT, 0);
  map.layer = layer;
}

// Loads a tile-map file into 1..max_layers layers. Sizes and counts are worked
// out in 64 bits from the file's real length, so a hostile header can neither
// overflow nor ask for more cells than the file holds; only those cells are read.
void load_layers(const std::string& name, int max_layers, std::vector<TileMap>& layers) {
  FileHandle f(name, FILE_READ);  // a missing file reads like an empty one
  const int64_t len = f.length();
  std::vector<uint8_t> head(TILEMAP_HEADER_BYTES, 0);
  f.read_fill(head.data(), head.size());
  int w = std::clamp(map_word(head, 7), MIN_WIDTH, MAX_SIDE);
  int h = std::clamp(map_word(head, 9), MIN_HEIGHT, MAX_SIDE);
  int64_t cells = int64_t{w} * h;
  int64_t avail = std::max<int64_t>(len - TILEMAP_HEADER_BYTES, 0);
  // The clamps keep cells at 160 or more, so this never divides by zero. A 20 by 10 map in a
  // 411-byte file has 400 bytes of cells and so 2 whole layers.
  int64_t count = avail / cells;
  // A bad length is only logged here; whatever whole layers exist are still loaded. The 411-byte
  // file above suits LoadTilemaps, but LoadTilemap expects 211 bytes, logs it and takes the first
  // layer.
  bool bad = max_layers == 1 ? len != TILEMAP_HEADER_BYTES + cells
                             : count > max_layers || len != TILEMAP_HEADER_BYTES + count * cells;
  if (bad) {
    debug("tilemap " + name + " (" + std::to_string(w) + "x" + std::to_string(h) + ") bad length or size; " +
          std::to_string(len) + " bytes");
  }
  layers.clear();
  if (count < 1 || cells > TILEMAP_MAX_CELLS) {
    // The map code always reads layer 0, so a refused file still gives one layer.
    if (cells > TILEMAP_MAX_CELLS || !bad) {
      debug("tilemap " + name + " (" + std::to_string(w) + "x" + std::to_string(h) + ") " +
            (count < 1 ? "holds no layer" : "is too large") + "; using an empty 16x10 layer");
    }
    layers.resize(1);
    set_empty_layer(layers[0], 0);
    return;
  }
  // Layers beyond the limit are dropped rather than making the load fail.
  count = std::min<int64_t>(count, max_layers);
  layers.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    TileMap& m = layers[i];
    m.width = w;
    m.height = h;
    m.layer = i;
    m.cells.resize(static_cast<size_t>(cells));
    // The header read left the position at the first cell, so each pass continues where the last
    // ended. The layer count came from the file's length, so the bytes for it are there.
    f.read_fill(m.cells.data(), m.cells.size());
  }
}

// Appends exactly width * height bytes whatever the vector holds: surplus cells are cut and
// missing ones become zeros. A 20 by 10 layer with 150 cells writes those and 50 zeros.
void encode_layer(const TileMap& m, std::vector<uint8_t>& body) {
  int64_t cells = int64_t{std::max(m.width, 0)} * std::max(m.height, 0);
  size_t have = std::min<size_t>(m.cells.size(), static_cast<size_t>(cells));
  body.insert(body.end(), m.cells.begin(), m.cells.begin() + have);
  body.resize(body.size() + static_cast<size_t>(cells) - have, 0);  // a map without cells saves as zeros
}

bool save_layers(const TileMap* layers, size_t count, const std::string& name) {
  if (count == 0) {
    debug("SaveTilemaps: no layers to write to " + name);
    return false;
  }
  // Every layer is checked before anything is built or written, so a refusal leaves the old file
  // as it was.
  for (size_t i = 0; i < count; ++i) {
    if (int64_t{layers[i].width} * layers[i].height > TILEMAP_MAX_CELLS) {
      debug("SaveTilemaps: layer " + std::to_string(i) + " too large for " + name);
      return false;
    }
  }
  std::vector<uint8_t> body;
  // Only the first layer's size is stored, and a loader applies it to all of them, so the layers
  // must share one size to read back correctly.
  put_map_word(body, layers[0].width);
  put_map_word(body, layers[0].height);
  for (size_t i = 0; i < count; ++i) encode_layer(layers[i], body);
  return map_file_rewrite(name, 7, body);
}

bool in_map(const TileMap& map, int x, int y) {
  // The sign tests come first because y is then cast to an unsigned type. The last test rejects a
  // map that kept its width and height after its cells were freed.
  return x >= 0 && y >= 0 && x < map.width && y < map.height &&
         static_cast<size_t>(y) * map.width + x < map.cells.size();
}

}  // namespace

void LoadTilemap(TileMap& map, const std::string& name) {
  std::vector<TileMap> layers;
  load_layers(name, 1, layers);
  // Element 0 exists even after a refused load, because load_layers then supplies an empty layer.
  map = std::move(layers[0]);
  map.layer = 0;
}

void LoadTilemaps(std::vector<TileMap>& layers, const std::string& name) {
  load_layers(name, TILEMAP_MAX_LAYERS, layers);
}

int tilemap_file_layers(const std::string& name, int max_layers, int& width, int& height) {
  width = height = 0;
  FileHandle f(name, FILE_READ);
  if (!f.is_open()) return 0;
  std::vector<uint8_t> head(TILEMAP_HEADER_BYTES, 0);
  f.read_fill(head.data(), head.size());
  width = map_word(head, 7);
  height = map_word(head, 9);
  // Width and height are already reported when this returns 0. Passing the test also makes cells
  // non-zero for the remainder and division below.
  if (width < MIN_WIDTH || height < MIN_HEIGHT || width > MAX_SIDE || height > MAX_SIDE) return 0;
  const int64_t cells = int64_t{width} * height;
  const int64_t body = f.length() - TILEMAP_HEADER_BYTES;
  if (cells > TILEMAP_MAX_CELLS || body <= 0 || body % cells != 0 || body / cells > max_layers) return 0;
  return static_cast<int>(body / cells);
}

bool SaveTilemap(const TileMap& map, const std::string& name) { return save_layers(&map, 1, name); }

bool SaveTilemaps(const std::vector<TileMap>& layers, const std::string& name) {
  return save_layers(layers.data(), layers.size(), name);
}

// Swapping with a temporary releases the memory; clear() would empty the vector but could keep its
// allocation.
void UnloadTilemap(TileMap& map) { std::vector<uint8_t>().swap(map.cells); }

void UnloadTilemaps(std::vector<TileMap>& layers) {
  for (TileMap& m : layers) UnloadTilemap(m);
}

void InitTilemap(TileMap& map, int width, int height, int layer) {
  UnloadTilemap(map);
  map.width = std::max(width, 0);
  map.height = std::max(height, 0);
  map.layer = layer;
  int64_t cells = int64_t{map.width} * map.height;
  if (cells > TILEMAP_MAX_CELLS) {
    debug("InitTilemap: refused " + std::to_string(width) + "x" + std::to_string(height));
    // The cells are already freed, and a zero size makes in_map and tilemap_wrap reject the map.
    map.width = map.height = 0;
    return;
  }
  map.cells.assign(static_cast<size_t>(cells), 0);
}

void InitTilemaps(std::vector<TileMap>& layers, int width, int height, int count) {
  UnloadTilemaps(layers);
  layers.resize(static_cast<size_t>(std::clamp(count, 0, TILEMAP_MAX_LAYERS)));
  for (size_t i = 0; i < layers.size(); ++i) InitTilemap(layers[i], width, height, static_cast<int>(i));
}

int readblock(const TileMap& map, int x, int y) {
  if (!in_map(map, x, y)) {
    debug("illegal readblock call " + std::to_string(x) + " " + std::to_string(y));
    return 0;
  }
  return map.cells[static_cast<size_t>(y) * map.width + x];
}

void writeblock(TileMap& map, int x, int y, int value) {
  if (!in_map(map, x, y)) {
    debug("illegal writeblock call " + std::to_string(x) + " " + std::to_string(y));
    return;
  }
  map.cells[static_cast<size_t>(y) * map.width + x] = static_cast<uint8_t>(value & 0xFF);
}

bool tilemap_wrap(const TileMap& map, int& x, int& y) {
  if (map.width <= 0 || map.height <= 0) return false;
  // The remainder takes the sign of x, so the width is added and the remainder taken again. At
  // width 20, -1 becomes 19 and 20 becomes 0. The 64-bit sum cannot overflow.
  x = static_cast<int>(((int64_t{x} % map.width) + map.width) % map.width);
  y = static_cast<int>(((int64_t{y} % map.height) + map.height) % map.height);
  return true;
}

// ---- The open foemap --------------------------------------------------------

namespace {
FileHandle foemap_file;
}

bool foemap_open(const std::string& name) {
  // The previous map's zones must never answer for this one.
  foemap_close();
  return foemap_file.open(name, FILE_READ) == FILE_OK;
}

void foemap_close() { foemap_file.close(); }

bool foemap_is_open() { return foemap_file.is_open(); }

int foemap_zone(int x, int y, int map_width) {
  if (!foemap_file.is_open()) return 0;
  int64_t pos = TILEMAP_HEADER_BYTES + int64_t{map_width} * y + x;
  uint8_t zone = 0;
  // pos counts from 0 but seek counts from 1, so tile 0, 0 at byte 11 is sought as 12. x is not
  // checked against the row: x equal to map_width reads the first cell of the next row.
  if (pos < TILEMAP_HEADER_BYTES || !foemap_file.seek(pos + 1) || foemap_file.read(&zone, 1) != 1) return 0;
  return zone;
}
