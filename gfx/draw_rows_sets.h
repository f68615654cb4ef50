// Inside the row kernels only: the sets that live in files of their own, for
// the start-up choice in gfx/draw_rows.cpp.
#pragma once

#include "gfx/draw_rows.h"

// The per-pixel loops, which every other set falls back to for short rows.
extern const RowKernels row_kernels_plain;
// The AVX2 set; nullptr when this processor or build cannot run it.
const RowKernels* row_kernels_avx2();

// Calls row(d, s, m, w) for each row of the rectangle. The fields are copied
// first: a store through a pixel pointer could otherwise change them, for all
// the compiler knows, and they would be read again for every row.
template <typename Row>
inline void each_row(const RowRect& r, Row row) {
  uint8_t* d = r.d;
  const uint8_t* s = r.s;
  const uint8_t* m = r.m;
  const long dp = r.dp, sp = r.sp;
  const int w = r.w, h = r.h;
  for (int y = 0; y < h; ++y, d += dp, s += sp, m += sp) row(d, s, m, w);
}

// A row of w >= C::N pixels as chunks, the last one ending at the row's end.
// The last chunk is worked out first and stored last: the chunks are worked out
// from the target as it was, and a load of bytes just stored would stall.
// Rows of one or two chunks (a tile's) go without the loop.
template <class C, typename Work, typename Put>
inline void by_chunks(int w, Work work, Put put) {
  const int last = w - C::N;
  const auto tail = work(last);
  if (last <= C::N) {
    if (last > 0) put(0, work(0));
  } else {
    for (int i = 0; i < last; i += C::N) put(i, work(i));
  }
  put(last, tail);
}
