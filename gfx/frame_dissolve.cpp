// The death dissolve of battle sprites: a frame as it looks at one tick of a
// dissolve, made by clearing and moving pixels of a masked copy.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "data/util.h"
#include "gfx/frame.h"

namespace {

// Rounds halves to even.
long rnd(double v) { return std::lrint(v); }

// Rows are addressed with w as the stride, so this fits a frame whose pitch equals its width.
struct Planes {
  uint8_t* img;
  uint8_t* msk;
  int w, h;
  uint8_t* pix(int x, int y) { return img + static_cast<size_t>(y) * w + x; }
  uint8_t* m(int x, int y) { return msk + static_cast<size_t>(y) * w + x; }
  void copy_row(int from, int to) {
    std::memmove(pix(0, to), pix(0, from), w);
    std::memmove(m(0, to), m(0, from), w);
  }
  void clear_row(int y) { std::memset(m(0, y), 0, w); }
};

uint32_t random30(double unit) { return static_cast<uint32_t>(std::floor(unit * 1073741824.0)); }

void draw_from_seed_one(std::vector<double>& draws, size_t count) {
  random_seed(1);
  draws.resize(count);
  for (double& v : draws) v = random_unit();
}

// The scattered pattern comes from the generator seeded with 1, the same draws
// at every tick of every dying enemy: they are drawn once and kept (drawn anew
// from the start when a larger frame needs more). A test's random source gives
// other draws each time, so those are drawn into own.
const double* seed_one_draws(size_t count, std::vector<double>& own) {
  static std::vector<double> kept;
  if (random_source_in_use()) {
    draw_from_seed_one(own, count);
    return own.data();
  }
  if (kept.size() < count) draw_from_seed_one(kept, count);
  return kept.data();
}

// A pixel goes when its row's number xored with a table entry is below a limit that grows with t;
// with the kept draws, a cleared pixel stays cleared at later ticks. With L 10 and t 5 the limit
// is 5/9.5 of the 30-bit range; at t = L it exceeds the range and clears everything.
void scattered(Planes& p, double t, double L) {
  std::vector<double> own;
  const double* draw = seed_one_draws(static_cast<size_t>(p.w) + 16 + 2 * static_cast<size_t>(p.h), own);
  // The 16 extra entries leave room for the row's shift r2 of 0 to 15.
  std::vector<uint32_t> table(static_cast<size_t>(p.w) + 16);
  for (auto& v : table) v = random30(*draw++);
  double limit = std::max(0.0, std::nearbyint(t * 1073741824.0 / (L - 0.5)));
  for (int y = 0; y < p.h; ++y) {
    uint32_t r1 = random30(*draw++);
    int r2 = static_cast<int>(std::floor(*draw++ * 16));
    for (int x = 0; x < p.w; ++x)
      if (static_cast<double>(r1 ^ table[r2 + x]) < limit) *p.m(x, y) = 0;
  }
  // Drawing may have left the shared generator seeded with 1, and later random numbers would then
  // repeat.
  random_seed_from_clock();
}

// The first half of the time clears the even cells in reading order, the second half the odd ones.
// The count covers both parities: 4 by 4 with L 8 and t 2 visits 8 cells, the top two rows, and
// clears 4.
void checkerboard(Planes& p, double t, double L) {
  long total = static_cast<long>(p.w) * p.h;
  auto visit = [&](double amount, int parity) {
    long count = std::min(total, std::max(1L, rnd(2.0 * p.w * p.h * amount / L)));
    for (long i = 0; i < count; ++i) {
      int x = static_cast<int>(i % p.w), y = static_cast<int>(i / p.w);
      if ((x + y) % 2 == parity) *p.m(x, y) = 0;
    }
  };
  if (t <= L / 2) {
    visit(t, 0);
    return;
  }
  for (int y = 0; y < p.h; ++y)
    for (int x = (y % 2); x < p.w; x += 2) *p.m(x, y) = 0;
  visit(t - L / 2, 1);
}

void diagonal(Planes& p, double t, double L) {
  long n = rnd(2.0 * t * p.w / L);
  for (int y = 0; y < p.h && y <= n; ++y)
    for (int x = 0; x < p.w && x + y <= n; ++x) *p.m(x, y) = 0;
}

void sinking(Planes& p, double t, double L) {
  long n = rnd(t * p.h / L);
  // From the bottom up, so that each source row is read before it is overwritten.
  for (int y = p.h - 1; y >= 0; --y) {
    if (y < n)
      p.clear_row(y);
    else
      p.copy_row(static_cast<int>(y - n), y);
  }
}

// Row y moves down by the fraction f of its distance to h: of 10 rows at f 0.5, row 0 goes to 5
// and row 4 to 7. Row 9 rounds to 10, which the clamp holds to 9. Where rows meet, the upper one
// is written last and stays.
void squashing(Planes& p, double t, double L) {
  double f = t / L;
  for (int y = p.h - 1; y >= 0; --y) {
    int Y = static_cast<int>(std::clamp(rnd(p.h * f + y * (1 - f)), 0L, static_cast<long>(p.h - 1)));
    if (Y > y) {
      p.copy_row(y, Y);
      p.clear_row(y);
    }
  }
}

// Piles each column up from the bottom; the accumulator holds its height in 1/256 rows. A table
// entry of 256 gives a pixel a full row, while a smaller one can let the next pixel land on the
// same row and replace it. Entries shrink as t grows, so the pile sinks.
void melting(Planes& p, double t, double L) {
  std::vector<int> table(p.h);
  for (int r = 0; r < p.h; ++r)
    table[r] = static_cast<int>(rnd(256 * std::exp(-std::exp(10 * t / L + 6.0 * r / p.h - 8))));
  std::vector<int> acc(static_cast<size_t>(p.w) + 2, 0);  // acc[x + 1] is column x's accumulator
  int* a = acc.data() + 1;
  for (int y = p.h - 1; y >= 0; --y) {
    for (int x = 0; x < p.w; ++x) {
      int rows = std::min(a[x] >> 8, p.h - 1);
      int ty = p.h - 1 - rows;
      uint8_t mask = *p.m(x, y), pixel = *p.pix(x, y);
      *p.m(x, y) = 0;
      *p.pix(x, ty) = pixel;
      *p.m(x, ty) = mask;
      a[x] += mask ? table[rows] : table[y];
    }
    a[-1] = a[0];
    a[p.w] = a[p.w - 1];
    // Averages every third column with neighbours that this pass leaves alone; the start shifts
    // with y, so three rows cover all columns.
    for (int x = y % 3; x < p.w; x += 3) a[x] = a[x - 1] / 4 + a[x] / 2 + a[x + 1] / 4;
  }
}

// Down to row n a column keeps a streak of up to l pixels, drawn g rows higher. With n 20, l 4 and
// g 3, rows 17 to 20 appear at 14 to 17 and the rest of rows 0 to 20 is cleared.
void rising(Planes& p, double t, double L) {
  long n = rnd((t / L) * (p.h - 1));
  long s = std::max(rnd(p.h / L), 1L);
  for (int x = 0; x < p.w; ++x) {
    long l = rnd(random_unit() * (s + 5));
    long g = -2;
    while (g < 9999 && random_unit() >= 0.3) ++g;
    g = std::max(g, 0L);
    long b = std::max(n - g - l + 1, 0L);
    long q = std::max(n - l + 1, 0L);
    for (long r = 0; r <= n && r < p.h; ++r) {
      if (r >= b && l > 0 && q < p.h) {
        *p.pix(x, static_cast<int>(r)) = *p.pix(x, static_cast<int>(q));
        *p.m(x, static_cast<int>(r)) = *p.m(x, static_cast<int>(q));
        ++q;
        --l;
      } else {
        *p.m(x, static_cast<int>(r)) = 0;
      }
    }
  }
}

void streaking(Planes& p, double t, double L) {
  long n = rnd((t / L) * (p.h - 2) + 1);
  for (long y = 0; y <= n - 2 && y < p.h; ++y) p.clear_row(static_cast<int>(y));
  if (n < 1 || n >= p.h) return;
  for (int x = 0; x < p.w; ++x) {
    // Both rows are saved first, as the first streak overwrites row n - 1.
    uint8_t cn = *p.pix(x, n), mn = *p.m(x, n);
    uint8_t cn1 = *p.pix(x, n - 1), mn1 = *p.m(x, n - 1);
    if (!mn) continue;
    for (long y = n; y >= n - 10 && y >= 0; --y) *p.pix(x, y) = cn, *p.m(x, y) = 1;
    if (mn1)
      for (long y = n - 11; y >= n - 21 && y >= 0; --y) *p.pix(x, y) = cn1, *p.m(x, y) = 1;
  }
}

}  // namespace

Frame* frame_dissolve_step(const Frame* frame, int length, int tick, int style) {
  if (!frame) return nullptr;
  // A dissolve of no length is over at once.
  if (tick > length || length <= 0) return frame_copy_new(frame, true, false);
  // The styles hide pixels through the mask, so the copy gets one even if the source has none.
  Frame* f = frame_copy_new(frame, false, true);
  if (!f || f->w == 0 || f->h == 0) return f;
  Planes p{f->image, f->mask, f->w, f->h};
  double t = std::max(tick, 0), L = length;
  switch (style) {
    case 0: scattered(p, t, L); break;
    case 1: checkerboard(p, t, L); break;
    case 2: diagonal(p, t, L); break;
    case 3: sinking(p, t, L); break;
    case 4: squashing(p, t, L); break;
    case 5: melting(p, t, L); break;
    case 6: rising(p, t, L); break;
    case 7: streaking(p, t, L); break;
    default: break;
  }
  return f;
}
