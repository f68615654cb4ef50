#include "game/world/play_time.h"

#include <cmath>

#include "data/general_data.h"
#include "data/names.h"
#include "platform/platform.h"

namespace {

// The clock reading, rounded down, at which the last second was counted.
double last_second = 0.0;

constexpr double CLOCK_BACK_SECONDS = 3600.0;
constexpr int WORD_CHARS = 10;

// Carries whole units of `field` into `next`, `per` to one.
void carry(int& field, int& next, int per) {
  while (field >= per) {
    field -= per;
    ++next;
  }
}

std::string part(int n, int singular_id, const char* singular, const char* plural) {
  if (n <= 0) return "";
  std::string word = n == 1 ? read_global_string(singular_id, singular, WORD_CHARS)
                            : read_global_string(singular_id + 1, plural, WORD_CHARS);
  return std::to_string(n) + " " + word + " ";
}

}  // namespace

void play_time_reset() { last_second = 0.0; }

void update_playtime() {
  const double now = plat_monotonic_seconds();
  if (!(now >= last_second + 1.0 || last_second - now > CLOCK_BACK_SECONDS)) return;
  last_second = std::floor(now);
  ++gen[GEN_PLAY_SECONDS];
  carry(gen[GEN_PLAY_SECONDS], gen[GEN_PLAY_MINUTES], 60);
  carry(gen[GEN_PLAY_MINUTES], gen[GEN_PLAY_HOURS], 60);
  while (gen[GEN_PLAY_HOURS] >= 24) {
    gen[GEN_PLAY_HOURS] -= 24;
    if (gen[GEN_PLAY_DAYS] < PLAY_DAYS_MAX) ++gen[GEN_PLAY_DAYS];
  }
}

std::string playtime_text(int days, int hours, int minutes) {
  return part(days, 154, "day", "days") + part(hours, 156, "hour", "hours") + part(minutes, 158, "minute", "minutes");
}
