/*
 * Shows a full-screen message about a package's format version and holds it until a key is
 * pressed. The choice of text rests on the version alone; everything is drawn on page 0 before the
 * fade in.
 */
#include "package/version_warning.h"

#include "data/general_data.h"
#include "data/uicolors.h"
#include "gfx/boxes.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/screen_fades.h"

void warn_package_version(int version, int) {
  if (version == GEN_CURRENT_FORMAT) return;
  page_clear(0, -1);
  page_clear(1, -1);
  page_present(0);
  centerbox(160, 100, 240, 100, 3, 0);
  if (version < 5) {
    text_draw_edged("Obsolete RPG File", 52, 70, uicolors[3], 0);
    text_colour(uicolors[1], uicolors[0]);
    const char* lines[] = {"this game was created with", "an obsolete version of the", "VELDARIS. It may not run",
                           "as intended."};
    // The bound repeats the number of strings in the array, so the two must change together; the
    // rows run from 82 to 106.
    for (int i = 0; i < 4; ++i) text_draw(lines[i], 52, 82 + 8 * i, 0);
  } else if (version > GEN_CURRENT_FORMAT) {
    text_draw_edged("Unsupported RPG File", 52, 70, uicolors[13], 0);
    text_colour(uicolors[1], uicolors[0]);
    const char* lines[] = {"this game has features", "that are not supported in", "this version of the",
                           "VELDARIS. Download the", "latest version at", "veldaris.example.org"};
    // Six lines end at row 122, which leaves room for the three below, at rows 160, 170 and 180.
    for (int i = 0; i < 6; ++i) text_draw(lines[i], 52, 82 + 8 * i, 0);
    const char* below[] = {"Press any key to continue,", "but be aware that some", "things might not work right..."};
    for (int i = 0; i < 3; ++i) text_draw(below[i], 10, 160 + 10 * i, 0);
  }
  fade_in();
  page_present(0);
  // The fade out waits for the key, so the text stays readable until the player answers.
  wait_key_press(-1);
  fade_out(0, 0, 0);
}
