#include "game/world/play_time.h"

#include <algorithm>
#include <cmath>

#include "data/general_data.h"
#include "data/names.h"
#include "platform/platform.h"

namespace {

// The clock reading, rounded down, at which the last second was counted.
double last_second = 0.0;

constexpr double CLOCK_BACK_SECONDS = 3600.0;
constexpr int WORD_CHARS = 10;

// Carries whole units of `field` into `next`, `per` to one. Wide, since a
// script can write any count into the words.
void carry(long long& field, long long& next, int per) {
  if (field < per) return;
  next += field / per;
  field %= per;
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
  long long seconds = gen[GEN_PLAY_SECONDS] + 1LL, minutes = gen[GEN_PLAY_MINUTES], hours = gen[GEN_PLAY_HOURS];
  long long days = 0;
  carry(seconds, minutes, 60);
  carry(minutes, hours, 60);
  carry(hours, days, 24);
  // Each field is now below its unit, or the negative count it held; days stop at the most.
  gen[GEN_PLAY_SECONDS] = static_cast<int>(seconds);
  gen[GEN_PLAY_MINUTES] = static_cast<int>(minutes);
  gen[GEN_PLAY_HOURS] = static_cast<int>(hours);
  if (gen[GEN_PLAY_DAYS] < PLAY_DAYS_MAX)
    gen[GEN_PLAY_DAYS] = static_cast<int>(std::min<long long>(gen[GEN_PLAY_DAYS] + days, PLAY_DAYS_MAX));
}

std::string playtime_text(int days, int hours, int minutes) {
  return part(days, 154, "day", "days") + part(hours, 156, "hour", "hours") + part(minutes, 158, "minute", "minutes");
}
