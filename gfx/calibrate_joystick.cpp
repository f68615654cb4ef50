// The joystick calibration screen: the centre, then one push each way, then
// the use button; every threshold lies a third of the way back from the push.
#include <cmath>
#include <string>

#include "data/general_data.h"
#include "data/uicolors.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/timing.h"

static int round_near(double v) { return static_cast<int>(std::nearbyint(v)); }

// Each pass reads the stick, advances the click and step states, then draws. Thresholds go
// straight into joystick_config, so leaving with Esc keeps those already set but writes no file.
void calibrate_joystick() {
  std::string prompt = "Center Joystick and Press Button";
  int blink = 0, countdown = 10, click = 0, step = 0;
  int cx = 0, cy = 0, arrow_x = 0, arrow_y = 0;
  for (;;) {
    setwait(tick_ms, 0);
    poll_keys();
    blink ^= 1;
    if (key_state(SC_ESC) > 1) return;
    // The second joystick is asked only when the first does not answer. If neither does, the
    // record keeps its last values.
    if (!joystick_read(joystick_config, 0)) joystick_read(joystick_config, 1);
    int x = joystick_config[JOY_X], y = joystick_config[JOY_Y];
    // A click is a press (0 to 1) followed by the release of both buttons (1 to 2). The value 2
    // lasts one pass, so one click advances one step, and the stick position is taken at the
    // release.
    switch (click) {
      case 0:
        // A pressed button reads 0. Every press reassigns the two roles, so the last prompt, which
        // asks for the use button, settles them. With both down, button 1 wins because it is
        // tested second.
        if (joystick_config[JOY_BUTTON2] == 0) {
          joystick_config[USEBUTTON] = JOY_BUTTON2;
          joystick_config[MENUBUTTON] = JOY_BUTTON1;
          click = 1;
        }
        if (joystick_config[JOY_BUTTON1] == 0) {
          joystick_config[USEBUTTON] = JOY_BUTTON1;
          joystick_config[MENUBUTTON] = JOY_BUTTON2;
          click = 1;
        }
        break;
      case 1:
        if (joystick_config[JOY_BUTTON1] != 0 && joystick_config[JOY_BUTTON2] != 0) click = 2;
        break;
      default:
        click = 0;
        break;
    }
    bool clicked = click == 2;
    // Clicks do not count for the centre step until ten passes have gone by.
    if (countdown > 0) --countdown;
    switch (step) {
      case 0:
        if (clicked && countdown == 0) {
          cx = x;
          cy = y;
          prompt = "Push UP and Press Button";
          arrow_x = 160;
          arrow_y = 45;
          step = 1;
        }
        break;
      case 1:
        if (clicked) {
          // With the centre at 0 and a push to -30000 the threshold is -30000 + 9900 = -20100. The
          // other three directions work alike.
          joystick_config[UPTHRESH] = round_near(y + (cy - y) * 0.33);
          prompt = "Push DOWN and Press Button";
          arrow_y = 155;
          step = 2;
        }
        break;
      case 2:
        if (clicked) {
          joystick_config[DOWNTHRESH] = round_near(y - (y - cy) * 0.33);
          prompt = "Push LEFT and Press Button";
          arrow_x = 50;
          arrow_y = 110;
          step = 3;
        }
        break;
      case 3:
        if (clicked) {
          joystick_config[LEFTTHRESH] = round_near(x + (cx - x) * 0.33);
          prompt = "Push RIGHT and Press Button";
          arrow_x = 260;
          step = 4;
        }
        break;
      case 4:
        if (clicked) {
          joystick_config[RIGHTTHRESH] = round_near(x - (x - cx) * 0.33);
          prompt = "Press the USE button";
          step = 5;
        }
        break;
      case 5:
        if (clicked) {
          // The screen stays for a few more passes without a prompt before the result is written.
          countdown = 4;
          prompt.clear();
          step = 6;
        }
        break;
      default:
        if (countdown == 0) {
          write_joyset();
          // Set whatever write_joyset returns, so the calibration holds for this run even if the
          // file could not be written.
          gen[GEN_JOY_CALIBRATED] = 1;
          return;
        }
        break;
    }
    centerbox(160, 100, 100, 80, 1, draw_page);
    centerbox(160, 100, 20, 20, 3, draw_page);
    // The marker moves a tenth of the stick's distance from the centre: 300 to the right puts it
    // at column 190.
    if (step >= 1)
      centerbox(round_near((x - cx) * 0.1 + 160), round_near((y - cy) * 0.1 + 100), 10, 10, 15, draw_page);
    if (step >= 1 && step <= 4) text_draw_edged("This way!", arrow_x - 36, arrow_y - 5, uicolors[15], draw_page);
    text_draw_edged("Calibrate Joystick", 88, 8, uicolors[13], draw_page);
    int colour = uicolors[blink ? 4 : 3];
    std::string xy = "X=" + std::to_string(x) + " Y=" + std::to_string(y);
    // Half of an 8-pixel character is 4, so 32 characters start at 160 - 128 = 32.
    text_draw_edged(prompt, 160 - 4 * static_cast<int>(prompt.size()), 174, colour, draw_page);
    text_draw_edged(xy, 160 - 4 * static_cast<int>(xy.size()), 184, colour, draw_page);
    // The finished page becomes the visible one, and the other is cleared for the next pass.
    std::swap(view_page, draw_page);
    page_present(view_page);
    page_clear(draw_page, -1);
    dowait();
  }
}
