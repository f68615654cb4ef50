// The AVX2 row kernels, for processors without 64-byte lane masks. Rows of 32
// pixels or more go in 32-byte chunks, shorter ones in 16, 8 or 4, those under
// 4 by the plain loops; as in the 16-byte set, a row's last chunk may overlap the
// one before it. A remap looks its 256 entries up with 16-entry table shuffles:
// one when every pixel of a chunk is below 16 (16-colour sprites, fonts),
// sixteen otherwise.
#include "gfx/draw_rows.h"

#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)

#include <immintrin.h>

// The row walks are templates: included here, they are made with the kernels'
// instructions too. Each compiler has its own way to say so for a region.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
#include "gfx/draw_rows_sets.h"

namespace {

// The operations on 16- and 32-byte registers that the kernels use.
struct Xmm {
  using V = __m128i;
  static V zero() { return _mm_setzero_si128(); }
  static V bytes(int b) { return _mm_set1_epi8(static_cast<char>(b)); }
  static V table_row(const uint8_t* t) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(t)); }
  static V is_zero(V v) { return _mm_cmpeq_epi8(v, zero()); }
  static unsigned bits(V v) { return static_cast<unsigned>(_mm_movemask_epi8(v)); }
  static V blend(V a, V b, V take_b) { return _mm_blendv_epi8(a, b, take_b); }
  static V shuffle(V t, V i) { return _mm_shuffle_epi8(t, i); }
  static V add_sat(V a, V b) { return _mm_adds_epu8(a, b); }
  static V xor_(V a, V b) { return _mm_xor_si128(a, b); }
  static bool below_16(V v) { return _mm_testz_si128(v, bytes(0xF0)); }
};

struct Ymm {
  using V = __m256i;
  static V zero() { return _mm256_setzero_si256(); }
  static V bytes(int b) { return _mm256_set1_epi8(static_cast<char>(b)); }
  static V table_row(const uint8_t* t) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t)));
  }
  static V is_zero(V v) { return _mm256_cmpeq_epi8(v, zero()); }
  static unsigned bits(V v) { return static_cast<unsigned>(_mm256_movemask_epi8(v)); }
  static V blend(V a, V b, V take_b) { return _mm256_blendv_epi8(a, b, take_b); }
  static V shuffle(V t, V i) { return _mm256_shuffle_epi8(t, i); }
  static V add_sat(V a, V b) { return _mm256_adds_epu8(a, b); }
  static V xor_(V a, V b) { return _mm256_xor_si256(a, b); }
  static bool below_16(V v) { return _mm256_testz_si256(v, bytes(0xF0)); }
};

// Chunks of 4 and 8 pixels (at the bottom of a register, the rest loaded as
// 0), 16 and 32.
struct C4 : Xmm {
  static constexpr int N = 4;
  static constexpr unsigned ALL = 0xF;
  static V load(const uint8_t* p) {
    int v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
  }
  static void store(uint8_t* p, V v) {
    const int b = _mm_cvtsi128_si32(v);
    std::memcpy(p, &b, 4);
  }
};
struct C8 : Xmm {
  static constexpr int N = 8;
  static constexpr unsigned ALL = 0xFF;
  static V load(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
  static void store(uint8_t* p, V v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }
};
struct C16 : Xmm {
  static constexpr int N = 16;
  static constexpr unsigned ALL = 0xFFFF;
  static V load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void store(uint8_t* p, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
};
struct C32 : Ymm {
  static constexpr int N = 32;
  static constexpr unsigned ALL = 0xFFFFFFFF;
  static V load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static void store(uint8_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
};

// A remap table as shuffle tables. A shuffle takes an entry of a 16-byte row
// by the low 4 bits of a value, and gives 0 where the value's top bit is set.
// Row k of a half (8 rows of 16 entries) is looked up with 0x70 - 16k added,
// saturating, which sets the top bit for the values of rows above k. So a
// value of row j gets the entries of rows j..7 of its half XORed, and with
// each row stored XORed with the next, all but its own row's entry cancel.
// The upper half is looked up the same way with the top bit of the values
// flipped.
template <class C>
struct Lut {
  const uint8_t* t;
  typename C::V first;        // the first row as it is, for chunks below 16
  bool made = false;          // the steps, made when a chunk first needs them
  typename C::V steps[2][8];  // rows XORed with the next; the last of each half as it is
};

// A table for a remapping kernel; nullptr for a copying one.
template <class C>
Lut<C> lut_of(const uint8_t* t) {
  Lut<C> l;
  l.t = t;
  l.first = t ? C::table_row(t) : C::zero();
  return l;
}

// Kept out of the row loops, so that their fast path keeps its registers.
template <class C>
__attribute__((noinline)) typename C::V lookup_any(Lut<C>& l, typename C::V v) {
  if (!l.made) {
    for (int half = 0; half < 2; ++half)
      for (int k = 0; k < 8; ++k) {
        const uint8_t* row = l.t + 128 * half + 16 * k;
        l.steps[half][k] = k == 7 ? C::table_row(row) : C::xor_(C::table_row(row), C::table_row(row + 16));
      }
    l.made = true;
  }
  const typename C::V flipped = C::xor_(v, C::bytes(0x80));
  typename C::V out = C::zero();
  for (int k = 0; k < 8; ++k) {
    const typename C::V step = C::bytes(0x70 - 16 * k);
    out = C::xor_(out, C::shuffle(l.steps[0][k], C::add_sat(v, step)));
    out = C::xor_(out, C::shuffle(l.steps[1][k], C::add_sat(flipped, step)));
  }
  return out;
}

template <class C>
inline typename C::V lookup(Lut<C>& l, typename C::V v) {
  return C::below_16(v) ? C::shuffle(l.first, v) : lookup_any(l, v);
}

// A worked-out chunk and which of its pixels are clear.
template <class C>
struct Chunk {
  typename C::V v;
  unsigned clear;
};

// A clear chunk is neither remapped nor stored, an opaque one is the
// (remapped) source whole; only a mixed one is blended with the target.
template <class C, bool own_mask, bool remapped>
inline Chunk<C> masked_chunk(const uint8_t* d, const uint8_t* s, const uint8_t* m, Lut<C>* l) {
  const typename C::V sv = C::load(s);
  const typename C::V clear = C::is_zero(own_mask ? sv : C::load(m));
  const unsigned bits = C::bits(clear) & C::ALL;
  if (bits == C::ALL) return {sv, bits};
  const typename C::V out = remapped ? lookup(*l, sv) : sv;
  if (bits == 0) return {out, 0};
  return {C::blend(out, C::load(d), clear), bits};
}

// Rows of one or two chunks (a tile's, a sprite's) are blended whole: tests to
// skip their clear chunks would cost more than they save.
template <class C, bool own_mask, bool remapped>
inline typename C::V blended_chunk(const uint8_t* d, const uint8_t* s, const uint8_t* m, Lut<C>& l) {
  const typename C::V sv = C::load(s);
  const typename C::V clear = C::is_zero(own_mask ? sv : C::load(m));
  return C::blend(remapped ? lookup(l, sv) : sv, C::load(d), clear);
}

template <class C, bool own_mask, bool remapped>
void masked_rows(const RowRect& r, const uint8_t* t) {
  Lut<C> l = lut_of<C>(remapped ? t : nullptr);
  if (r.w <= 2 * C::N) {
    const int last = r.w - C::N;
    each_row(r, [&](uint8_t* d, const uint8_t* s, const uint8_t* m, int) {
      const typename C::V tail = blended_chunk<C, own_mask, remapped>(d + last, s + last, m + last, l);
      C::store(d, blended_chunk<C, own_mask, remapped>(d, s, m, l));
      C::store(d + last, tail);
    });
    return;
  }
  each_row(r, [&](uint8_t* d, const uint8_t* s, const uint8_t* m, int w) {
    by_chunks<C>(
        w, [&](int i) { return masked_chunk<C, own_mask, remapped>(d + i, s + i, m + i, &l); },
        [&](int i, const Chunk<C>& c) {
          if (c.clear != C::ALL) C::store(d + i, c.v);
        });
  });
}

template <class C, bool remapped>
void masked_rows_for(const RowRect& r, const uint8_t* t) {
  if (r.m == r.s)
    masked_rows<C, true, remapped>(r, t);
  else
    masked_rows<C, false, remapped>(r, t);
}

template <class C, bool remapped>
void opaque_rows(const RowRect& r, const uint8_t* t) {
  Lut<C> l = lut_of<C>(remapped ? t : nullptr);
  each_row(r, [&](uint8_t* d, const uint8_t* s, const uint8_t*, int w) {
    by_chunks<C>(
        w, [&](int i) { return remapped ? lookup(l, C::load(s + i)) : C::load(s + i); },
        [&](int i, typename C::V v) { C::store(d + i, v); });
  });
}

enum Kind { COPY, REMAP, COPY_MASKED, REMAP_MASKED };

// A rectangle in the widest chunks its rows take; rows under 4 pixels by the
// plain loops.
template <int kind>
void by_width(const RowRect& r, const uint8_t* t) {
  constexpr bool masked = kind == COPY_MASKED || kind == REMAP_MASKED, remapped = kind == REMAP || kind == REMAP_MASKED;
  auto in = [&]<class C>(C) {
    if constexpr (masked)
      masked_rows_for<C, remapped>(r, t);
    else
      opaque_rows<C, remapped>(r, t);
  };
  if (r.w >= 32)
    in(C32{});
  else if (r.w >= 16)
    in(C16{});
  else if (r.w >= 8)
    in(C8{});
  else if (r.w >= 4)
    in(C4{});
  else if constexpr (kind == COPY)
    row_kernels_plain.copy(r);
  else if constexpr (kind == REMAP)
    row_kernels_plain.remap(r, t);
  else if constexpr (kind == COPY_MASKED)
    row_kernels_plain.copy_masked(r);
  else
    row_kernels_plain.remap_masked(r, t);
}

void copy_avx2(const RowRect& r) {
  if (r.w > 128)
    row_kernels_plain.copy(r);  // long rows: the library copy per row
  else
    by_width<COPY>(r, nullptr);
}
void remap_avx2(const RowRect& r, const uint8_t* t) { by_width<REMAP>(r, t); }
void copy_masked_avx2(const RowRect& r) { by_width<COPY_MASKED>(r, nullptr); }
void remap_masked_avx2(const RowRect& r, const uint8_t* t) { by_width<REMAP_MASKED>(r, t); }

constexpr RowKernels AVX2 = {copy_avx2, copy_masked_avx2, remap_avx2, remap_masked_avx2};

}  // namespace

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

const RowKernels* row_kernels_avx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? &AVX2 : nullptr;
}

#else

#include "gfx/draw_rows_sets.h"

const RowKernels* row_kernels_avx2() { return nullptr; }

#endif
