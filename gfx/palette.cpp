// The master palette on its way to the screen, the fades and the built-in palette.
#include "gfx/palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "data/debug_log.h"
#include "gfx/backends/gfx_slots.h"
#include "gfx/input.h"
#include "platform/platform.h"

RGBcolor master_palette[256];
RGBcolor palette_upload[256];
bool palette_dirty = false;

static FadeSleepFn fade_sleep = plat_sleep_ms;

void set_fade_sleep(FadeSleepFn fn) { fade_sleep = fn ? fn : plat_sleep_ms; }

// Copies all 256 entries, so the source must hold that many, and later changes to it stay off the
// screen until it is set again.
void master_palette_set(const RGBcolor* palette) {
  std::memcpy(palette_upload, palette, sizeof palette_upload);
  palette_dirty = true;
}

// The lock keeps this backend call from running while polling_cycle is inside the backend on its
// own thread.
static void palette_send() {
  std::lock_guard<std::mutex> lock(input_mutex());
  if (gfx_setpal) gfx_setpal(reinterpret_cast<const unsigned char*>(palette_upload));
}

void palette_flush() {
  if (!palette_dirty) return;
  palette_send();
  palette_dirty = false;
}

// The difference is clamped to -8..8, so the last step lands on the target instead of passing it:
// 250 towards 255 adds 5, and after that 0.
static unsigned char step_toward(unsigned char v, int target) {
  int d = std::clamp(target - v, -8, 8);
  return static_cast<unsigned char>(v + d);
}

// 32 steps of at most 8 per component reach any target from anywhere in 0..255.
template <typename TargetOf>
static void fade_to(TargetOf target_of) {
  // A palette still pending is shown first, so the fade starts from it. The steps then change
  // palette_upload in place and send it directly, without the dirty flag.
  palette_flush();
  for (int step = 0; step < 32; ++step) {
    for (int i = 0; i < 256; ++i) {
      RGBcolor t = target_of(i);
      RGBcolor& c = palette_upload[i];
      c.r = step_toward(c.r, t.r);
      c.g = step_toward(c.g, t.g);
      c.b = step_toward(c.b, t.b);
    }
    palette_send();
    // The mutex is free again here, so polling can go on between steps. With the default sleep the
    // whole fade blocks the caller for about 480 ms.
    fade_sleep(15);
  }
}

void fade_to_colour(int red, int green, int blue) {
  // The initialiser follows the field order b, g, r, a. Clamping comes before the cast because 300
  // would otherwise wrap to 44.
  RGBcolor t{static_cast<unsigned char>(std::clamp(blue, 0, 255)), static_cast<unsigned char>(std::clamp(green, 0, 255)),
             static_cast<unsigned char>(std::clamp(red, 0, 255)), 0};
  fade_to([t](int) { return t; });
}

// The target is read again at every step, so it must stay valid until the fade returns.
void fade_to_palette(const RGBcolor* palette) {
  fade_to([palette](int i) { return palette[i]; });
}

int convert_palette_6bit(int v) { return v == 0 ? 0 : 4 * v + 3; }

// Linear blend of two 0xRRGGBB colours, k of n of the way from a to b.
static RGBcolor blend(unsigned a, unsigned b, int k, int n) {
  // Integer steps, cut towards zero. Grey row 3 is k = 1 of n = 6 between 0x1F221E and 0x898CA0:
  // red is 31 + 106 * 1 / 6 = 48.
  auto comp = [&](int shift) {
    int ca = (a >> shift) & 255, cb = (b >> shift) & 255;
    return static_cast<unsigned char>(ca + (cb - ca) * k / n);
  };
  return RGBcolor{comp(0), comp(8), comp(16), 0};
}

// A 15-step ramp of one hue (degrees) from dark to light.
static RGBcolor hue_ramp(double hue, int k) {
  double h = hue / 60.0;
  double x = 1 - std::fabs(std::fmod(h, 2.0) - 1);
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h) % 6) {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
  }
  // Up to t = 0.6 the hue rises from black to full strength, then it moves towards white. At k =
  // 15, t is 0.9375 and a component of 0 has reached 0.675, so even the lightest entry keeps some
  // hue.
  double t = k / 16.0;  // k = 1..15
  auto comp = [t](double c) {
    double v = t < 0.6 ? c * t / 0.6 : c + (1 - c) * (t - 0.6) / 0.5;
    return static_cast<unsigned char>(std::clamp(v, 0.0, 1.0) * 255 + 0.5);
  };
  return RGBcolor{comp(b), comp(g), comp(r), 0};
}

void load_default_master_palette(RGBcolor* palette) {
  // The grey ramp down the first column, through its fixed points.
  const int grey_rows[] = {0, 1, 2, 8, 13, 15};
  const unsigned grey_cols[] = {0x000000, 0x0D0F0D, 0x1F221E, 0x898CA0, 0xE6E0E8, 0xFFFFFF};
  for (int s = 0; s + 1 < 6; ++s)
    for (int r = grey_rows[s]; r <= grey_rows[s + 1]; ++r)
      palette[16 * r] = blend(grey_cols[s], grey_cols[s + 1], r - grey_rows[s], grey_rows[s + 1] - grey_rows[s]);
  // Row 0: dark greys and browns, then three oranges.
  for (int k = 1; k <= 12; ++k) palette[k] = blend(0x232222, 0xEAD694, k - 1, 11);
  // With k = 0 of 1 the blend returns its first colour unchanged.
  palette[13] = blend(0xFDBC3B, 0, 0, 1);
  palette[14] = blend(0xFC9D47, 0, 0, 1);
  palette[15] = blend(0xFA7D53, 0, 0, 1);
  // Fourteen hues, 360 / 14 degrees apart, one per row. Column 0 is skipped because it holds the
  // grey ramp.
  for (int r = 1; r <= 14; ++r)
    for (int k = 1; k <= 15; ++k) palette[16 * r + k] = hue_ramp((r - 1) * 360.0 / 14, k);
  // Row 15: blues.
  for (int k = 1; k <= 7; ++k) palette[240 + k] = blend(0x000000, 0x076DFF, k - 1, 6);
  // Entry 247 ends the ramp above and starts this one, with the same colour both times.
  for (int k = 7; k <= 15; ++k) palette[240 + k] = blend(0x076DFF, 0xEEF9FF, k - 7, 8);
}

void master_palette_dump(const RGBcolor* palette) {
  std::string line = "RGBcolor palette[256] = {";
  for (int i = 0; i < 256; ++i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%02X%02X%02X%s", palette[i].r, palette[i].g, palette[i].b, i < 255 ? ", " : "};");
    line += buf;
    // An entry takes 10 characters, so the first line holds 7 colours and later ones 9; the 6 left
    // over are logged after the loop.
    if (line.size() > 88) {
      debug(line);
      line.clear();
    }
  }
  if (!line.empty()) debug(line);
}
