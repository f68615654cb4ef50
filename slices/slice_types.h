// The content slices: Rectangle, Text, Sprite and Map, with their data
// records (read and written directly by the text box and script commands),
// constructors, setters with keep values, and draw and dispose methods.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Slice;
struct Frame;
struct Pal16;
struct TileMap;
struct LayerTileset;

struct RectangleSliceData {
  int32_t FgCol = 0;
  int32_t Border = 0;       // 0..14 a style's border, -1 edge line, -2 no edge
  int32_t Translucent = 0;  // 0 solid, 1 translucent
  int32_t BgCol = 0;
  int32_t Style = 0;        // 0..14, -1 none
  int32_t StyleLoaded = 0;
};

struct TextSliceData {
  int32_t Col = 0;  // 0: UI colour 13
  int32_t BgCol = 0;
  int32_t Outline = 0;
  std::string Text;  // lines separated by character 10
  int32_t Wrap = 0;
  int32_t Insert = 0;
  int32_t ShowInsert = 0;
  int32_t InsertTog = 0;
  int32_t FirstLine = 0;
  int32_t LineLimit = 0;  // 0 all lines, n > 0 at most n, negative none
  int32_t LineCount = 0;
};

struct SpriteSliceData {
  int32_t SpriteType = 0;  // sprite kind 0..8
  int32_t Record = 0;
  int32_t Pal = 0;  // -1 the set's default
  int32_t FrameNum = 0;
  int32_t FlipHoriz = 0, FlipVert = 0;
  int32_t Loaded = 0;
  Frame* Img = nullptr;  // the set's frame array (or one image given by SetSpriteFrame); owned reference
  Pal16* LoadedPal = nullptr;  // owned reference
};

struct MapSliceData {
  int32_t Transparent = 0;
  int32_t Layer = 0;  // 0 all tiles, 1 not overhead, 2 only overhead
  LayerTileset* Tileset = nullptr;  // not owned
  TileMap* Tiles = nullptr;         // not owned
};

// Keep values of the setters.
constexpr int RECT_KEEP_STYLE = -2, RECT_KEEP_COLOUR = -1, RECT_KEEP_BORDER = -3, RECT_KEEP_TRANSLUCENT = -1;
extern const std::string TEXT_KEEP;  // characters 1 and 255
constexpr int TEXT_KEEP_COL = -1, TEXT_KEEP_OUTLINE = -2, TEXT_KEEP_WRAP = -2, TEXT_KEEP_BGCOL = -1;
constexpr int SPRITE_KEEP_TYPE = -1, SPRITE_KEEP_RECORD = -1, SPRITE_KEEP_PAL = -2, SPRITE_KEEP_FRAME = -1,
              SPRITE_KEEP_FLIP = -2;
// The keep reference of ChangeMapSlice: neither null nor a tile map.
TileMap* map_slice_keep_tiles();
constexpr int MAP_KEEP_TRANSPARENT = -2, MAP_KEEP_LAYER = -1;

// Constructors: a new slice under parent (may be null) owning a copy of data;
// null ("Out of memory?!" logged) when it cannot be made.
Slice* NewRectangleSlice(Slice* parent, const RectangleSliceData& data);
Slice* NewTextSlice(Slice* parent, const TextSliceData& data);
Slice* NewSpriteSlice(Slice* parent, const SpriteSliceData& data);
Slice* NewMapSlice(Slice* parent, const MapSliceData& data);

// Setters; a null slice is logged, another type is a level-5 script error; then nothing changes.
void ChangeRectangleSlice(Slice* sl, int style, int bgcol, int fgcol, int border, int translucent);
void ChangeTextSlice(Slice* sl, const std::string& text, int col, int outline, int wrap, int bgcol);
void ChangeSpriteSlice(Slice* sl, int spritetype, int record, int pal, int frame, int fliph, int flipv);
void ChangeMapSlice(Slice* sl, TileMap* tiles, int transparent, int layer);
void ChangeMapSliceTileset(Slice* sl, LayerTileset* tileset);
// Makes a Sprite slice show one image it now owns instead of a sprite set.
void SetSpriteFrame(Slice* sl, Frame* image);
// Copies the UI colours of the record's style into it.
void ApplyRectangleStyle(RectangleSliceData& data);

// The data records; null (logged) for a null slice.
RectangleSliceData* GetRectangleSliceData(Slice* sl);
TextSliceData* GetTextSliceData(Slice* sl);
SpriteSliceData* GetSpriteSliceData(Slice* sl);
MapSliceData* GetMapSliceData(Slice* sl);

// The text's lines after wrapping to the slice's width; sets LineCount.
void WrapTextSliceLines(Slice* sl, std::vector<std::string>& lines);
// Recomputes a Text slice's height (and width when not wrapped).
void UpdateTextSliceSize(Slice* sl);

// The type methods.
void DrawRectangleSlice(Slice* sl, int page);
void DisposeRectangleSlice(Slice* sl);
void DrawTextSlice(Slice* sl, int page);
void DisposeTextSlice(Slice* sl);
void DrawSpriteSlice(Slice* sl, int page);
void DisposeSpriteSlice(Slice* sl);
void DrawMapSlice(Slice* sl, int page);
void DisposeMapSlice(Slice* sl);

// The setters' check: true for a slice of the type; a null slice logs
// "<routine> null ptr", another type is a level-5 script error ending in as_what.
bool slice_check_type(Slice* sl, int type, const char* routine, const char* as_what);
