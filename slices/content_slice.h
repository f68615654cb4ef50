// The constructor shared by the slice types that own a data record: a new
// slice under parent owning a copy of it, with the type's code and methods.
#pragma once

#include <new>

#include "data/debug_log.h"
#include "slices/slice.h"

template <typename Data>
Slice* new_content_slice(Slice* parent, const Data& data, int type, SliceDrawFn draw, SliceDisposeFn dispose,
                         SliceSaveFn save, SliceLoadFn load) {
  Data* copy = new (std::nothrow) Data(data);
  Slice* sl = copy ? NewSlice(parent) : nullptr;
  if (!sl) {
    delete copy;
    debug("Out of memory?!");
    return nullptr;
  }
  sl->SliceType = type;
  sl->SliceData = copy;
  sl->Draw = draw;
  sl->Dispose = dispose;
  sl->Save = save;
  sl->Load = load;
  return sl;
}
