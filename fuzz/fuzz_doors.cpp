// Doors (".dox", one record per map) and door links (the map's "d" lump).
#include "data/doors.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Door doors[DOOR_COUNT];
  static DoorLink links[DOOR_LINK_COUNT];
  FuzzReader in(data, size);
  bool link_file = in.byte() & 1;
  int m = in.word();
  std::string file = fuzz_working() + (link_file ? "/game.d00" : "/game.dox");
  fuzz_write(file, in.rest());
  if (link_file)
    LoadDoorLinks(file, links);
  else
    LoadDoors(file, doors, m);
  fuzz_end_input();
  return 0;
}
