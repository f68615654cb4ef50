// Sound as the real mixer makes it: SDL's "disk" audio driver writes what it
// would play into a file (22050 Hz, 16-bit stereo samples). While a DiskAudio
// lives, audio that opens goes there; the test environment's driver returns
// after it. Also a WAV file of one tone, written byte by byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DiskAudio {
 public:
  explicit DiskAudio(const std::string& file);
  ~DiskAudio();
  DiskAudio(const DiskAudio&) = delete;
  DiskAudio& operator=(const DiskAudio&) = delete;

  // Waits until the driver has written this many seconds of sound more than
  // when the call began (the driver writes faster than it would play); false
  // after ten seconds.
  bool wait_for_seconds(double seconds) const;
  // The samples written so far (left and right interleaved).
  std::vector<int16_t> samples() const;
  // The largest magnitude among samples [from, to) of those written (to -1: all).
  int loudest(size_t from = 0, long to = -1) const;

 private:
  std::string file_;
  struct Saved {
    const char* name;
    bool set;
    std::string value;
  };
  std::vector<Saved> saved_;
};

// A mono 16-bit WAV file of a square tone: frequency, length, amplitude.
std::vector<uint8_t> tone_wav(int rate, int hz, int milliseconds, int amplitude);
