// Sprite and Map slices.

#include "data/debug_log.h"
#include "data/sprite_kinds.h"
#include "data/tilemap.h"
#include "gfx/draw.h"
#include "gfx/frame.h"
#include "gfx/pal16.h"
#include "gfx/sprite_cache.h"
#include "gfx/tilemap_draw.h"
#include "slices/content_slice.h"
#include "slices/slice.h"
#include "slices/slice_save.h"
#include "slices/slice_types.h"

// Sprite kinds index the fixed sprite_kinds table: out-of-range ones are clamped.
static int clamp_kind(int kind) {
  if (kind < 0) return 0;
  // The last valid index is one below the count, so SPRITE_KIND_COUNT itself is pulled down by
  // one.
  if (kind >= SPRITE_KIND_COUNT) return SPRITE_KIND_COUNT - 1;
  return kind;
}

Slice* NewSpriteSlice(Slice* parent, const SpriteSliceData& data) {
  // The slice loads and holds its own references; any in the given record are the caller's.
  SpriteSliceData own = data;
  own.Img = nullptr;
  own.LoadedPal = nullptr;
  // Marks the images as not fetched, so that the first DrawSpriteSlice loads them.
  own.Loaded = 0;
  own.Pal = -1;
  return new_content_slice(parent, own, SL_SPRITE, DrawSpriteSlice, DisposeSpriteSlice, SaveSpriteSlice,
                           LoadSpriteSlice);
}

// Does not check the type: for a slice of another type the pointer would refer to the wrong kind
// of record, so callers check SliceType first.
SpriteSliceData* GetSpriteSliceData(Slice* sl) {
  if (!sl) {
    debug("GetSpriteSliceData null ptr");
    return nullptr;
  }
  return static_cast<SpriteSliceData*>(sl->SliceData);
}

// Gives back both references held by the record and clears the fields, so that they cannot be
// released twice.
static void release_sprite(SpriteSliceData& d) {
  SpriteWithPalette pair{d.Img, d.LoadedPal};
  unload_sprite_with_palette(pair);
  d.Img = nullptr;
  d.LoadedPal = nullptr;
}

// The references go back before the record that holds them is deleted. SliceData is then nulled,
// which makes a second call return at the check.
void DisposeSpriteSlice(Slice* sl) {
  if (!sl || !sl->SliceData) return;
  SpriteSliceData* d = static_cast<SpriteSliceData*>(sl->SliceData);
  release_sprite(*d);
  delete d;
  sl->SliceData = nullptr;
}

// Arguments below their range keep the current value: under 0 for type, record and frame, under -1
// for palette and flips. A new type, record or palette clears Loaded so the next draw fetches
// again; a new frame does not, because the whole frame array is already held.
void ChangeSpriteSlice(Slice* sl, int spritetype, int record, int pal, int frame, int fliph, int flipv) {
  if (!slice_check_type(sl, SL_SPRITE, "ChangeSpriteSlice", " as a sprite")) return;
  SpriteSliceData* d = GetSpriteSliceData(sl);
  if (!d) return;
  if (spritetype >= 0) {
    if (!sprite_kind_valid(spritetype)) debug("ChangeSpriteSlice: invalid sprite kind " + std::to_string(spritetype));
    d->SpriteType = clamp_kind(spritetype);
    d->Loaded = 0;
    // The size is taken from the table at once, so it is right before the slice has been drawn.
    const SpriteKindInfo& kind = sprite_kinds[d->SpriteType];
    sl->Width = kind.width;
    sl->Height = kind.height;
    // A frame the new kind lacks is pulled into its range now rather than
    // reported at every draw.
    if (d->FrameNum >= kind.frames) d->FrameNum = kind.frames > 0 ? kind.frames - 1 : 0;
    if (d->FrameNum < 0) d->FrameNum = 0;
  }
  if (record >= 0) {
    d->Record = record;
    d->Loaded = 0;
  }
  if (pal >= -1) {
    d->Pal = pal;
    d->Loaded = 0;
  }
  if (frame >= 0) {
    // Looked up after the type change above, so the frame is checked against the new kind. With 8
    // frames, 0 to 7 are accepted; 8 is a script error and FrameNum stays.
    const SpriteKindInfo& kind = sprite_kinds[clamp_kind(d->SpriteType)];
    if (frame < kind.frames)
      d->FrameNum = frame;
    else
      slice_script_error("Sprite frame " + std::to_string(frame) + " is out of range for " + kind.name +
                 " sprites, valid range 0 to " + std::to_string(kind.frames - 1),
             5);
  }
  if (fliph >= -1) {
    // Any non-zero value, 1 as well as -1, is stored as -1.
    d->FlipHoriz = fliph ? -1 : 0;
    d->Loaded = 0;
  }
  if (flipv >= -1) {
    d->FlipVert = flipv ? -1 : 0;
    d->Loaded = 0;
  }
}

// Takes over the caller's reference to image, which release_sprite later gives back, and sizes the
// slice to the image rather than to its kind.
void SetSpriteFrame(Slice* sl, Frame* image) {
  if (!sl) {
    debug("SetSpriteFrame null ptr");
    return;
  }
  SpriteSliceData* d = static_cast<SpriteSliceData*>(sl->SliceData);
  if (sl->SliceType != SL_SPRITE || !d) return;
  frame_release(d->Img);
  // Must come before SpriteType and Record are overwritten below, since the palette is chosen by
  // their old values. A palette already held is kept.
  if (!d->LoadedPal) d->LoadedPal = pal16_get(d->Pal, clamp_kind(d->SpriteType), d->Record);
  d->Img = image;
  sl->Width = image ? image->w : 0;
  sl->Height = image ? image->h : 0;
  // Marks the image as present; otherwise the next draw would try to load a sprite set over it.
  d->Loaded = -1;
  d->SpriteType = 0;
  d->Record = -1;
  d->FrameNum = 0;
}

// Loads the images on the first draw after Loaded was cleared, then draws the current frame at the
// slice's screen position.
void DrawSpriteSlice(Slice* sl, int page) {
  SpriteSliceData* d = static_cast<SpriteSliceData*>(sl->SliceData);
  if (!d) return;
  int kind = clamp_kind(d->SpriteType);
  if (!d->Loaded) {
    SpriteWithPalette pair{d->Img, d->LoadedPal};
    load_sprite_with_palette(pair, kind, d->Record, d->Pal);
    d->Img = pair.sprite;
    d->LoadedPal = pair.pal;
    sl->Width = sprite_kinds[kind].width;
    sl->Height = sprite_kinds[kind].height;
    d->Loaded = -1;
  }
  if (!d->Img) {
    slice_script_error("null sprite ptr for slice " + slice_address_text(sl), 7);
    return;
  }
  // Both limits are needed: the table gives the frames of the kind, while the held array may be
  // shorter, as with a single image from SetSpriteFrame. After the error, frame 0 is drawn.
  if (d->FrameNum < 0 || d->FrameNum >= sprite_kinds[kind].frames || d->FrameNum >= d->Img->arraylen) {
    slice_script_error("out of range frame " + std::to_string(d->FrameNum) + " for slice " + slice_address_text(sl), 7);
    d->FrameNum = 0;
  }
  const Frame* shown = frame_element(d->Img, d->FrameNum);
  Frame* copy = nullptr;
  // Flipping is done on a copy; done in place, it would alter the held image and turn it back
  // again at the next draw. If no copy can be made, the frame is drawn unflipped.
  if (d->FlipHoriz) {
    copy = frame_copy_new(shown);
    if (copy) frame_flip_h(copy);
  }
  if (d->FlipVert) {
    // Reuses the copy of the horizontal flip, so that both flips add up in one image.
    if (!copy) copy = frame_copy_new(shown);
    if (copy) frame_flip_v(copy);
  }
  if (copy) shown = copy;
  frame_blit_page(shown, d->LoadedPal ? &d->LoadedPal->col : nullptr, sl->ScreenX, sl->ScreenY, 1, true, page);
  // The copy lives for this draw only and is released once it has been drawn; the held frames are
  // not.
  if (copy) frame_release(copy);
}

// A marker to compare with, not to be dereferenced. Null could not serve, as it already means no
// tile map.
TileMap* map_slice_keep_tiles() { return reinterpret_cast<TileMap*>(uintptr_t{1}); }

Slice* NewMapSlice(Slice* parent, const MapSliceData& data) {
  return new_content_slice(parent, data, SL_MAP, DrawMapSlice, DisposeMapSlice, SaveMapSlice, LoadMapSlice);
}

MapSliceData* GetMapSliceData(Slice* sl) {
  if (!sl) {
    debug("GetMapSliceData null ptr");
    return nullptr;
  }
  return static_cast<MapSliceData*>(sl->SliceData);
}

// Deletes the record only; the tile map and tileset it points to belong to others.
void DisposeMapSlice(Slice* sl) {
  if (!sl || !sl->SliceData) return;
  delete static_cast<MapSliceData*>(sl->SliceData);
  sl->SliceData = nullptr;
}

void ChangeMapSlice(Slice* sl, TileMap* tiles, int transparent, int layer) {
  if (!slice_check_type(sl, SL_MAP, "ChangeMapSlice", " as a map")) return;
  MapSliceData* d = GetMapSliceData(sl);
  if (!d) return;
  if (tiles != map_slice_keep_tiles()) {
    d->Tiles = tiles;
    // Each tile takes 20 units a side, so a map of 16 by 10 tiles gives 320 by 200. Null tiles
    // make the slice empty.
    sl->Width = tiles ? tiles->width * 20 : 0;
    sl->Height = tiles ? tiles->height * 20 : 0;
  }
  if (transparent >= -1) d->Transparent = transparent ? -1 : 0;
  // A layer outside 0 to 2, the keep value -1 included, leaves the current one.
  if (layer >= 0 && layer <= 2) d->Layer = layer;
}

void ChangeMapSliceTileset(Slice* sl, LayerTileset* tileset) {
  if (!slice_check_type(sl, SL_MAP, "ChangeMapSliceTileset", " as a map")) return;
  MapSliceData* d = GetMapSliceData(sl);
  if (d) d->Tileset = tileset;
}

void DrawMapSlice(Slice* sl, int page) {
  MapSliceData* d = static_cast<MapSliceData*>(sl->SliceData);
  // A tileset without tiles was logged when the map loaded; it draws nothing.
  if (!d || !d->Tiles || !d->Tileset || !d->Tileset->tiles) return;
  // The offset is the screen position negated: a slice at ScreenX 30 passes -30.
  drawmap_tileset(*d->Tiles, -sl->ScreenX, -sl->ScreenY, d->Layer, d->Tileset, page, d->Transparent != 0);
}
