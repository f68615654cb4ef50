/*
 * Redirects SDL audio to a file through environment variables and reads the result back as
 * samples. The variables must be set before audio opens, and the destructor restores them. Waiting
 * watches the file grow, while the sample readers load the whole file again at each call.
 */
#include "tests/support/disk_audio.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

// Two channels of two bytes at 22050 Hz.
constexpr int BYTES_PER_SECOND = 22050 * 4;

// Low byte first, as WAV files need on any machine.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void put_text(std::vector<uint8_t>& out, const char* text) { out.insert(out.end(), text, text + std::strlen(text)); }

}  // namespace

DiskAudio::DiskAudio(const std::string& file) : file_(file) {
  // The driver waits this many milliseconds per buffer of 46 ms: sound comes
  // faster than it plays, yet the game's thread keeps its share of the machine.
  const std::pair<const char*, std::string> env[] = {
      {"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", file}, {"SDL_DISKAUDIODELAY", "5"}};
  for (const auto& [name, value] : env) {
    const char* old = std::getenv(name);
    // The old value is copied because setenv may invalidate the pointer from getenv. An unset
    // variable is remembered apart from an empty one, so it can be unset again.
    saved_.push_back({name, old != nullptr, old ? old : ""});
    setenv(name, value.c_str(), 1);
  }
}

DiskAudio::~DiskAudio() {
  for (const Saved& s : saved_) {
    if (s.set)
      setenv(s.name, s.value.c_str(), 1);
    else
      unsetenv(s.name);
  }
}

bool DiskAudio::wait_for_seconds(double seconds) const {
  // A negative size counts as 0, so the wait can begin before the file exists.
  long long want = std::max(0LL, plat_file_size(file_)) + static_cast<long long>(seconds * BYTES_PER_SECOND);
  for (int tries = 0; tries < 1000; ++tries) {
    if (plat_file_size(file_) >= want) return true;
    plat_sleep_ms(10);
  }
  return false;
}

std::vector<int16_t> DiskAudio::samples() const {
  std::vector<uint8_t> bytes = read_file(file_);
  // An odd last byte, half a sample still being written, is dropped.
  std::vector<int16_t> out(bytes.size() / 2);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  return out;
}

int DiskAudio::loudest(size_t from, long to) const {
  std::vector<int16_t> all = samples();
  size_t end = to < 0 ? all.size() : std::min(all.size(), static_cast<size_t>(to));
  int most = 0;
  // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
  for (size_t i = from; i < end; ++i) most = std::max(most, std::abs(static_cast<int>(all[i])));
  return most;
}

std::vector<uint8_t> tone_wav(int rate, int hz, int milliseconds, int amplitude) {
  size_t count = static_cast<size_t>(rate) * static_cast<size_t>(milliseconds) / 1000;
  std::vector<uint8_t> out;
  put_text(out, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8, plus the samples.
  put32(out, static_cast<uint32_t>(36 + 2 * count));
  put_text(out, "WAVEfmt ");
  // Chunk size 16; PCM, one channel; the rate; bytes per second; block 2, 16 bits.
  put32(out, 16);
  out.insert(out.end(), {1, 0, 1, 0});
  put32(out, static_cast<uint32_t>(rate));
  put32(out, static_cast<uint32_t>(rate * 2));
  out.insert(out.end(), {2, 0, 16, 0});
  put_text(out, "data");
  put32(out, static_cast<uint32_t>(2 * count));
  // At 22050 Hz a 441 Hz tone flips sign every 25 samples. The minimum of 1 avoids dividing by
  // zero below when hz is more than half the rate.
  int half_period = std::max(1, rate / (2 * hz));
  for (size_t i = 0; i < count; ++i) {
    int16_t v = static_cast<int16_t>((i / static_cast<size_t>(half_period)) % 2 ? -amplitude : amplitude);
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  }
  return out;
}
