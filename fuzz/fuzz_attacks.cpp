// Attack definitions: ".dt6" and "attack.bin" record n at the extension size
// "binsize.bin" gives, with the last attack number from gen; the combined word
// array into an array of any size, its conversion, and saving it back.
#include <span>
#include <vector>

#include "data/attacks.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in(data, size);
  int n = in.range(-2, 300);
  gen[GEN_LAST_ATTACK] = in.word();
  int elements = in.range(0, 300);
  int binsize_bytes = in.range(0, 4);
  fuzz_write(fuzz_working() + "/binsize.bin", in.take(static_cast<size_t>(binsize_bytes)));
  fuzz_write(game_prefix + ".dt6", in.take(static_cast<size_t>(in.range(0, 2000))));
  fuzz_write(fuzz_working() + "/attack.bin", in.rest());
  AttackData attack;
  loadattack(attack, n);
  std::vector<int> array(static_cast<size_t>(elements), 0);
  loadattackdata(array, n);
  convertattackdata(array, attack);
  loadoldattackdata(array, n);
  loadnewattackdata(array, n);
  saveattackdata(array, n);
  gen[GEN_LAST_ATTACK] = 0;
  fuzz_end_input();
  return 0;
}
