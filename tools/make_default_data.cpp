// Writes the default data package "veldaris.new" that the upgrade takes
// vehicles from: a lumped archive holding "veldaris.veh", three vehicle
// records of 40 words, written byte by byte from the formats.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

void put_word(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// One 80-byte vehicle: the name (length in byte 0, characters from byte 1),
// word 8 its speed in pixels per tick; everything else off.
std::vector<uint8_t> vehicle(const std::string& name, int speed) {
  std::vector<uint8_t> rec(80, 0);
  rec[0] = static_cast<uint8_t>(name.size());
  for (size_t i = 0; i < name.size() && i < 15; ++i) rec[1 + i] = static_cast<uint8_t>(name[i]);
  rec[16] = static_cast<uint8_t>(speed);
  return rec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_default_data OUTPUT...\n");
    return 2;
  }
  std::vector<uint8_t> data;
  for (const auto& [name, speed] : {std::pair<std::string, int>{"Boat", 4}, {"Ship", 5}, {"Airship", 10}}) {
    std::vector<uint8_t> rec = vehicle(name, speed);
    data.insert(data.end(), rec.begin(), rec.end());
  }
  // A lump: its name, a 0 byte, the size as two 16-bit halves (high first,
  // each low byte first), then the data.
  std::vector<uint8_t> archive;
  std::string lump = "VELDARIS.VEH";
  archive.insert(archive.end(), lump.begin(), lump.end());
  archive.push_back(0);
  uint32_t size = static_cast<uint32_t>(data.size());
  put_word(archive, static_cast<int>(size >> 16));
  put_word(archive, static_cast<int>(size & 0xFFFF));
  archive.insert(archive.end(), data.begin(), data.end());
  for (int i = 1; i < argc; ++i) {
    std::FILE* f = std::fopen(argv[i], "wb");
    if (!f || std::fwrite(archive.data(), 1, archive.size(), f) != archive.size()) {
      std::fprintf(stderr, "make_default_data: cannot write %s\n", argv[i]);
      if (f) std::fclose(f);
      return 1;
    }
    std::fclose(f);
  }
  return 0;
}
