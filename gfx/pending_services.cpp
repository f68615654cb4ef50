// Stand-ins for graphics services whose modules are not built yet; each goes
// when its module arrives.
#include "gfx/audio/audio.h"
#include "gfx/boxes.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/palette.h"

int view_page = 0;
int draw_page = 1;
RGBcolor master_palette[256];

void graphics_start() {}
void graphics_stop() {}
void page_present(int) {}
void load_default_master_palette(RGBcolor* palette) {
  for (int i = 0; i < 256; ++i) palette[i] = RGBcolor{static_cast<unsigned char>(i), static_cast<unsigned char>(i), static_cast<unsigned char>(i), 0};
}
void loadpalette(RGBcolor* palette, int) { load_default_master_palette(palette); }
void master_palette_set(const RGBcolor*) {}
void centerbox(int, int, int, int, int, int) {}
void text_draw_edged(const std::string&, int, int, int, int) {}
void text_draw(const std::string&, int, int, int, int) {}
int wait_key_or_button() { return 1; }
void audio_open() {}
void audio_shutdown() {}
int song_getvolume() { return 15; }

#include "gfx/backends/backend.h"
bool needs_polling = false;
void backend_table_init() {}
void backend_init(GfxTerminateFn, const char*) {}
void request_close() {}
void input_reset_state() {}
std::mutex& input_mutex() {
  static std::mutex m;
  return m;
}
void polling_thread_start() {}
void polling_thread_stop() {}
