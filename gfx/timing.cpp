/*
 * Paces the frames by two deadlines on the monotonic clock. Each frame calls setwait, then dowait,
 * which sleeps until the first deadline and reports whether the second, usually slower one has
 * passed.
 */
#include "gfx/timing.h"

#include <cmath>

#include "data/debug_log.h"
#include "data/util.h"
#include "gfx/backends/gfx_slots.h"
#include "platform/platform.h"

int tick_ms = 55;

static double wait_deadline = 0;
static double flag_deadline = 0;
static int wait_set = 0;

void setwait(int ms, int flag_ms) {
  double now = plat_monotonic_seconds();
  // Counts from the old deadline, so a late frame is made up for. The limits are 17 ms and about
  // 1.5 times ms from now, or 82 ms for 55.
  wait_deadline = clampdouble(wait_deadline + ms / 1000.0, now + 0.017, now + ms / 667.0);
  // Renewed only once passed, so it can span several frames.
  if (now > flag_deadline)
    flag_deadline = clampdouble(flag_deadline + flag_ms / 1000.0, now + 0.017, now + flag_ms / 667.0);
  wait_set = 1;
}

int dowait() {
  for (;;) {
    double now = plat_monotonic_seconds();
    if (now > wait_deadline) break;
    // Short sleeps so that the backend keeps handling window events.
    long ms = std::lround((wait_deadline - now) * 1000.0);
    if (ms < 1) ms = 1;
    if (ms > 5) ms = 5;
    plat_sleep_ms(static_cast<int>(ms));
    if (io_waitprocessing) io_waitprocessing();
  }
  if (wait_set == 1)
    wait_set = 0;
  else
    debug("dowait called without setwait");
  return plat_monotonic_seconds() >= flag_deadline ? -1 : 0;
}

void timing_reset() {
  wait_deadline = 0;
  flag_deadline = 0;
  wait_set = 0;
  tick_ms = 55;
}

double timing_deadline() { return wait_deadline; }
