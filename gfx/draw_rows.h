// The kernels of the blits: a rectangle of w by h pixels copied, remapped or
// both, where the mask allows. A table of kernels, filled once for the processor.
#pragma once

#include <cstdint>

// Where a kernel reads and writes: the target's first pixel and pitch, the
// source's, and the source's mask (0 = transparent; may be the source itself,
// with the source's pitch).
struct RowRect {
  uint8_t* d;
  long dp;
  const uint8_t* s;
  const uint8_t* m;
  long sp;
  int w, h;
};

// One kernel set; t is a 256-entry remap table. Every set gives the same bytes
// as the plain per-pixel loops.
struct RowKernels {
  void (*copy)(const RowRect& r);
  void (*copy_masked)(const RowRect& r);
  void (*remap)(const RowRect& r, const uint8_t* t);
  void (*remap_masked)(const RowRect& r, const uint8_t* t);
};
extern RowKernels row_kernels;

enum RowKernelSet {
  ROWS_PLAIN = 0,   // per-pixel loops, for any processor
  ROWS_VECTOR = 1,  // 16-byte steps: opaque parts copied whole, transparent parts skipped
  ROWS_AVX2 = 2,    // 32-byte steps for long rows, blends; remapping by 16-byte table shuffles
  ROWS_AVX512 = 3,  // 64-byte steps with lane masks; remapping by table permutes
  ROWS_SET_COUNT = 4,
};

// At start-up (done before main): the fastest set this processor runs; the
// sets are numbered from the slowest.
int row_kernels_best();
// Fills row_kernels with a set; false, and nothing changed, when this
// processor or build cannot run it.
bool row_kernels_select(int set);
