// Grid, Menu and MenuItem slices.
#pragma once

struct Slice;
struct MenuSliceData;
struct MenuItemSliceData;
struct GridSliceData;

// Constructors: a new slice under parent owning a copy of data (none: an
// all-zero record); null when it cannot be made.
Slice* NewMenuSlice(Slice* parent, const MenuSliceData* data);
Slice* NewMenuItemSlice(Slice* parent, const MenuItemSliceData* data);
Slice* NewGridSlice(Slice* parent, const GridSliceData* data);
