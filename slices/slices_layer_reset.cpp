/*
 * Empties the slice layer by destroying the game's slice tree.
 */
#include "slices/slices_layer_reset.h"

#include "slices/slice.h"

void slices_layer_reset() { DestroyGameSlices(0); }
