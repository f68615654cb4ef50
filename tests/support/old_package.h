// A package of format version 0, the oldest, written byte by byte from the old
// formats: BSAVE general data, doors of 20 maps in one ".dor" lump, the 16-colour
// palettes as one BSAVE lump, 400-byte text boxes, tile maps whose first layer
// holds tile 158, formations, 64-byte shop stock records, old song names, and
// none of "attack.bin", "songdata.bin", "menuitem.bin" or "uicolors.bin".
#pragma once

#include <string>

#include "tests/support/package_builder.h"

// What the package holds, for the tests that check the upgrade's work.
namespace old_package {
constexpr int MAP_W = 16, MAP_H = 10;  // one screen of 20-pixel tiles
constexpr int TILE_158_COLUMN = 5;     // the map column that holds tile 158 (layer 0)
constexpr int LAYER1_TILE = 158;       // layer 1 holds it at its bottom left only, and keeps it
constexpr int TEXTBOXES = 2, FORMATIONS = 2, STF_RECORDS = 3, PAL16_USED = 3, ATTACKS = 2;
// Colours of the package's master palette: tiles 0, 1, 2, 158 and 159 are
// drawn in colours 1, 2, 3, 4 and 5, each a different 6-bit grey.
int tile_colour(int tile);
// The tile the map holds at tx, ty of layer 0 before the upgrade.
int map_tile(int tx, int ty);
}  // namespace old_package

// The version-0 package with the lump prefix given and `maps` maps (maps from
// 100 on are named as their format names them); with_archinym adds an
// "archinym.lmp" (a package folder is known by it).
PackageBuilder old_package_builder(const std::string& prefix, int maps = 1, bool with_archinym = false);
