// The row kernels of the blits. The plain loops define the results; the other
// sets give the same bytes in fewer steps. A row is cut into chunks, and the
// last chunk may overlap the one before it: drawing a pixel twice from the same
// source gives the same byte, so no chunk needs a per-pixel tail.
#include "gfx/draw_rows.h"

#include "gfx/draw_rows_sets.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ROWS_HAVE_AVX512 1
#endif

namespace {

void copy_row(uint8_t* d, const uint8_t* s, int w) { std::memcpy(d, s, static_cast<size_t>(w)); }

// Written as bit selects on unaliased rows, so that the compiler vectorises them.
void copy_masked_row(uint8_t* __restrict d, const uint8_t* __restrict s, const uint8_t* __restrict m, int w) {
  for (int i = 0; i < w; ++i) {
    const uint8_t sel = m[i] ? 0xFF : 0;
    d[i] = static_cast<uint8_t>((s[i] & sel) | (d[i] & ~sel));
  }
}

void remap_row(uint8_t* __restrict d, const uint8_t* __restrict s, const uint8_t* __restrict t, int w) {
  for (int i = 0; i < w; ++i) d[i] = t[s[i]];
}

void remap_masked_row(uint8_t* __restrict d, const uint8_t* __restrict s, const uint8_t* __restrict m,
                      const uint8_t* __restrict t, int w) {
  for (int i = 0; i < w; ++i) {
    const uint8_t sel = m[i] ? 0xFF : 0;
    d[i] = static_cast<uint8_t>((t[s[i]] & sel) | (d[i] & ~sel));
  }
}

void copy_plain(const RowRect& r) {
  each_row(r, [&](uint8_t* d, const uint8_t* s, const uint8_t*, int w) { copy_row(d, s, w); });
}
void copy_masked_plain(const RowRect& r) {
  each_row(r, [&](uint8_t* d, const uint8_t* s, const uint8_t* m, int w) { copy_masked_row(d, s, m, w); });
}
void remap_plain(const RowRect& r, const uint8_t* t) {
  each_row(r, [&](uint8_t* d, const uint8_t* s, const uint8_t*, int w) { remap_row(d, s, t, w); });
}
void remap_masked_plain(const RowRect& r, const uint8_t* t) {
  each_row(r, [&](uint8_t* d, const uint8_t* s, const uint8_t* m, int w) { remap_masked_row(d, s, m, t, w); });
}

constexpr RowKernels PLAIN = {copy_plain, copy_masked_plain, remap_plain, remap_masked_plain};

#if defined(__SSE2__)

// Chunks of 16 or of 8 pixels in one register.
struct Wide {
  static constexpr int N = 16, ALL = 0xFFFF;
  static __m128i load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void store(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
};
struct Narrow {
  static constexpr int N = 8, ALL = 0xFF;
  static __m128i load(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
  static void store(uint8_t* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }
};

// Which pixels of a chunk are clear, one bit each.
template <class C>
inline int clear_bits(const uint8_t* m) {
  return _mm_movemask_epi8(_mm_cmpeq_epi8(C::load(m), _mm_setzero_si128())) & C::ALL;
}

template <class C>
void copy_chunks(const RowRect& r) {
  each_row(r, [&](uint8_t* d, const uint8_t* s, const uint8_t*, int w) {
    by_chunks<C>(w, [&](int i) { return C::load(s + i); }, [&](int i, __m128i v) { C::store(d + i, v); });
  });
}

void copy_vector(const RowRect& r) {
  if (r.w >= 16 && r.w <= 64)
    copy_chunks<Wide>(r);
  else if (r.w >= 8 && r.w < 16)
    copy_chunks<Narrow>(r);
  else
    copy_plain(r);
}

// A worked-out chunk: its pixels and which of them are clear.
struct Chunk {
  __m128i v;
  int clear;
};

// An opaque chunk is the source whole and a clear one is not stored; only a
// mixed one is blended with the target.
template <class C>
inline Chunk masked_chunk(const uint8_t* d, const uint8_t* s, const uint8_t* m) {
  const __m128i sv = C::load(s);
  const __m128i clear = _mm_cmpeq_epi8(C::load(m), _mm_setzero_si128());
  const int bits = _mm_movemask_epi8(clear) & C::ALL;
  if (bits == 0 || bits == C::ALL) return {sv, bits};
  return {_mm_or_si128(_mm_and_si128(clear, C::load(d)), _mm_andnot_si128(clear, sv)), bits};
}

template <class C>
void copy_masked_chunks(const RowRect& r) {
  each_row(r, [&](uint8_t* d, const uint8_t* s, const uint8_t* m, int w) {
    by_chunks<C>(
        w, [&](int i) { return masked_chunk<C>(d + i, s + i, m + i); },
        [&](int i, const Chunk& c) {
          if (c.clear != C::ALL) C::store(d + i, c.v);
        });
  });
}

void copy_masked_vector(const RowRect& r) {
  if (r.w >= 16)
    copy_masked_chunks<Wide>(r);
  else if (r.w >= 8)
    copy_masked_chunks<Narrow>(r);
  else
    copy_masked_plain(r);
}

// No 16-byte table step here: clear chunks (much of a sprite) are skipped,
// opaque ones remapped without tests, and in a mixed one only the opaque
// pixels, found from the bits. Nothing is read from the target, and as each
// pixel costs a lookup the chunks do not overlap: the bits of a short last
// chunk come from the chunk that ends with the row.
template <class C>
void remap_masked_chunks(const RowRect& r, const uint8_t* t) {
  auto chunk = [t](uint8_t* d, const uint8_t* s, int n, int clear) {
    const int all = (1 << n) - 1;
    if (clear == 0)
      remap_row(d, s, t, n);
    else if (clear != all)
      for (int opaque = ~clear & all; opaque; opaque &= opaque - 1) {
        const int j = __builtin_ctz(opaque);
        d[j] = t[s[j]];
      }
  };
  each_row(r, [&](uint8_t* d, const uint8_t* s, const uint8_t* m, int w) {
    int i = 0;
    for (; i + C::N <= w; i += C::N) chunk(d + i, s + i, C::N, clear_bits<C>(m + i));
    if (i < w) chunk(d + i, s + i, w - i, clear_bits<C>(m + w - C::N) >> (C::N - (w - i)));
  });
}

void remap_masked_vector(const RowRect& r, const uint8_t* t) {
  if (r.w >= 16)
    remap_masked_chunks<Wide>(r, t);
  else if (r.w >= 8)
    remap_masked_chunks<Narrow>(r, t);
  else
    remap_masked_plain(r, t);
}

constexpr RowKernels VECTOR = {copy_vector, copy_masked_vector, remap_plain, remap_masked_vector};

#endif

#if defined(ROWS_HAVE_AVX512)

#define ROWS_AVX512_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi")))

ROWS_AVX512_TARGET inline __mmask64 lanes_left(int n) {
  return n >= 64 ? ~__mmask64{0} : (__mmask64{1} << n) - 1;
}

enum Avx512Kind { COPY_MASKED, REMAP, REMAP_MASKED };

// One loop for the three kinds: lambdas would not take the target's
// instructions. Rows go in 64-pixel chunks; the lanes of a row's last chunk
// are worked out once. Lanes past the row are loaded as 0: clear, never stored.
template <int kind, bool own_mask>
ROWS_AVX512_TARGET void rect_avx512(const RowRect& r, const uint8_t* t) {
  __m512i q0 = _mm512_setzero_si512(), q1 = q0, q2 = q0, q3 = q0;
  if (kind != COPY_MASKED) {
    q0 = _mm512_loadu_si512(t);
    q1 = _mm512_loadu_si512(t + 64);
    q2 = _mm512_loadu_si512(t + 128);
    q3 = _mm512_loadu_si512(t + 192);
  }
  uint8_t* d = r.d;
  const uint8_t* s = r.s;
  const uint8_t* m = r.m;
  const long dp = r.dp, sp = r.sp;
  const int h = r.h, full = (r.w - 1) / 64;
  const __mmask64 last = lanes_left(r.w - 64 * full);
  for (int y = 0; y < h; ++y, d += dp, s += sp, m += sp)
    for (int c = 0, i = 0; c <= full; ++c, i += 64) {
      const __mmask64 lanes = c < full ? ~__mmask64{0} : last;
      const __m512i sv = _mm512_maskz_loadu_epi8(lanes, s + i);
      // t[v] for 64 values: two permutes over 128 table bytes each, chosen by bit 7.
      const __m512i out = kind == COPY_MASKED ? sv
                                              : _mm512_mask_blend_epi8(_mm512_movepi8_mask(sv),
                                                                       _mm512_permutex2var_epi8(q0, sv, q1),
                                                                       _mm512_permutex2var_epi8(q2, sv, q3));
      if (kind == REMAP) {
        _mm512_mask_storeu_epi8(d + i, lanes, out);
      } else {
        const __m512i mv = own_mask ? sv : _mm512_maskz_loadu_epi8(lanes, m + i);
        _mm512_mask_storeu_epi8(d + i, _mm512_test_epi8_mask(mv, mv), out);
      }
    }
}

template <int kind>
ROWS_AVX512_TARGET void rect_avx512_for(const RowRect& r, const uint8_t* t) {
  if (r.w <= 0) return;
  if (r.m == r.s)
    rect_avx512<kind, true>(r, t);
  else
    rect_avx512<kind, false>(r, t);
}

ROWS_AVX512_TARGET void copy_masked_avx512(const RowRect& r) { rect_avx512_for<COPY_MASKED>(r, nullptr); }
ROWS_AVX512_TARGET void remap_avx512(const RowRect& r, const uint8_t* t) { rect_avx512_for<REMAP>(r, t); }
ROWS_AVX512_TARGET void remap_masked_avx512(const RowRect& r, const uint8_t* t) {
  rect_avx512_for<REMAP_MASKED>(r, t);
}

constexpr RowKernels AVX512 = {copy_vector, copy_masked_avx512, remap_avx512, remap_masked_avx512};

bool avx512_runs() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vbmi");
}

#endif

const RowKernels* kernel_set(int set) {
  switch (set) {
    case ROWS_PLAIN:
      return &PLAIN;
#if defined(__SSE2__)
    case ROWS_VECTOR:
      return &VECTOR;
#endif
    case ROWS_AVX2:
      return row_kernels_avx2();
#if defined(ROWS_HAVE_AVX512)
    case ROWS_AVX512:
      return avx512_runs() ? &AVX512 : nullptr;
#endif
    default:
      return nullptr;
  }
}

}  // namespace

const RowKernels row_kernels_plain = PLAIN;

// The plain set until the start-up choice below has run.
RowKernels row_kernels = PLAIN;

int row_kernels_best() {
  for (int set = ROWS_SET_COUNT - 1; set > ROWS_PLAIN; --set)
    if (kernel_set(set)) return set;
  return ROWS_PLAIN;
}

bool row_kernels_select(int set) {
  const RowKernels* k = kernel_set(set);
  if (!k) return false;
  row_kernels = *k;
  return true;
}

static const bool row_kernels_chosen = row_kernels_select(row_kernels_best());
