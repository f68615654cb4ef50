/*
 * Draws boxed messages in the middle of the screen and waits for an answer. The fatal-error screen
 * is handed over as three callbacks, for drawing, waiting and shutting down, and uses page 0. The
 * notices draw on the shown page, present it and then wait.
 */
#include "gfx/notice_boxes.h"

#include <vector>

#include "data/debug_log.h"
#include "data/general_data.h"
#include "data/uicolors.h"
#include "gfx/audio/audio.h"
#include "gfx/boxes.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/palette.h"

static void draw_fatal_error(const std::vector<FatalErrorLine>& lines) {
  page_present(0);
  centerbox(160, 100, 310, 180, 3, 0);
  for (const FatalErrorLine& line : lines) text_draw_edged(line.text, line.x, line.y, uicolors[line.uicolor], 0);

  load_default_master_palette(master_palette);
  loadpalette(master_palette, gen[GEN_MASTER_PALETTE]);
  LoadUIColors(uicolors, gen[GEN_MASTER_PALETTE]);
  // Set before the page is shown again, since page_present is what brings a changed master palette
  // to the screen.
  master_palette_set(master_palette);
  page_present(0);
}

static void stop_audio_and_graphics() {
  audio_shutdown();
  graphics_stop();
}

void fatal_error_screen_install() {
  FatalErrorScreen screen;
  screen.draw = draw_fatal_error;
  screen.wait = wait_key_or_button;
  screen.shutdown = stop_audio_and_graphics;
  set_fatal_error_screen(screen);
}

// The box sizes of the notices are even, so a box centred on y 100 has its top
// at 100 - h / 2, the place these boxes are drawn at.
void notice_box(const std::string& text) {
  int h = 18;
  std::vector<std::string> lines;
  std::string rest = text;
  while (rest.size() > BOX_LINE_CHARS) {
    lines.push_back(rest.substr(0, BOX_LINE_CHARS));
    rest = rest.substr(BOX_LINE_CHARS);
    h += 8;
  }
  lines.push_back(rest);
  centerbox(160, 100, 312, h, 3, view_page);
  // Text starts 3 below the box top: two lines make h 26, the top 87 and the lines at 90 and 98.
  int y = 103 - h / 2;
  for (const std::string& line : lines) {
    text_draw_edged(line, 8, y, uicolors[UI_TEXT], view_page);
    y += 8;
  }
  page_present(view_page);
  wait_key_press(-1);
}

void press_any_key_box(const std::string& text) {
  debug_minor(text);
  centerbox(160, 100, 300, 36, 3, view_page);
  // Unlike in notice_box the text is not wrapped, so it must fit one line.
  text_draw_edged(text, 15, 90, uicolors[UI_TEXT], view_page);
  text_draw_edged("Press any key...", 15, 100, uicolors[UI_CAPTION], view_page);
  page_present(view_page);
  wait_key_or_button();
}
