// Names and global strings: ".stt", tag names ".tmn", names inside record
// lumps, song and sound names, script names and the package title.
#include <string>

#include "data/game_paths.h"
#include "data/names.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int run = 0;
  // The script-name cache is kept per package: a new prefix per input starts it afresh.
  game_prefix = fuzz_working() + (++run % 2 ? "/game" : "/gamf");
  FuzzReader in(data, size);
  int target = in.range(0, 6);
  int n = in.range(-2, 600);
  int maxlen = in.range(-1, 80);
  std::string work = fuzz_working();
  static const char* const record_lumps[] = {".dt6", ".dt1", ".itm", ".sho"};
  switch (target) {
    case 0:
      fuzz_write(game_prefix + ".stt", in.rest());
      load_global_strings();
      read_global_string(n, "default", maxlen);
      load_stat_names(stat_names);
      break;
    case 1:
      fuzz_write(game_prefix + ".tmn", in.rest());
      tag_name(n);
      tag_name(-n);
      tag_condition_text(n, "Tag");
      break;
    case 2: {
      int which = in.range(0, 3);
      fuzz_write(game_prefix + record_lumps[which], in.rest());
      read_attack_name(n);
      read_enemy_name(n);
      read_item_name(n);
      read_shop_name(n);
      break;
    }
    case 3:
      fuzz_write(work + "/songdata.bin", in.rest());
      fuzz_write(work + "/sfxdata.bin", in.rest());
      get_song_name(n, true);
      get_sfx_name(n);
      break;
    case 4:
      fuzz_write(work + "/plotscr.lst", in.rest());
      script_name(n);
      script_name(n + 16384, 0);
      break;
    case 5: {
      int table = in.range(-1, 3);
      fuzz_write(work + "/lookup" + std::to_string(table) + ".bin", in.rest());
      script_name(16384 + n, table);
      break;
    }
    default:
      fuzz_write(work + "/browse.txt", in.rest());
      read_browse_title("Untitled");
      break;
  }
  global_strings.clear();
  fuzz_end_input();
  return 0;
}
