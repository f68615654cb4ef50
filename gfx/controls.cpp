/*
 * Combines mapped keys and a calibrated joystick into control_state. Once per pass, after the keys
 * are polled, readcontrols rebuilds the key bits, then lets the stick and its buttons overwrite
 * single controls. Between passes it keeps the previous directions and two button states, from
 * which repeats and the press sequence are made, so an extra call would speed these up. Joystick
 * readings reach it through the backend's function and the shared joystick_config, which also
 * holds the thresholds.
 */
#include "gfx/controls.h"

#include "data/general_data.h"
#include "gfx/backends/backend.h"
#include "gfx/input.h"

int control_keys[13];
int control_state[14];
int joystick_config[15];
int joystick_available[3];

// readcontrols' button states, 0 to 3, kept between passes.
static int use_button_state = 0;
static int menu_button_state = 0;

void controls_reset_button_states() {
  use_button_state = 0;
  menu_button_state = 0;
  // The previous pass's directions (10..13) decide the next stick step.
  for (int& s : control_state) s = 0;
}

int joystick_read_raw(int n, int* buttons, int* x, int* y) {
  // The function pointer is null while no backend offers joystick reading, which then counts as no
  // answer.
  if (!io_readjoysane) return 0;
  return io_readjoysane(n, buttons, x, y);
}

int joystick_read(int* record, int n) {
  int buttons = 0, x = 0, y = 0;
  if (!joystick_read_raw(n, &buttons, &x, &y)) return 0;
  record[JOY_X] = x;
  record[JOY_Y] = y;
  // The sense is turned round: a set bit means pressed and is stored as 0, a clear bit as -1.
  record[JOY_BUTTON1] = (buttons & 1) ? 0 : -1;
  record[JOY_BUTTON2] = (buttons & 2) ? 0 : -1;
  return -1;
}

int joystick_axis_full_scale() {
  if (gfx_backend_name == "sdl") return 32768;
  if (gfx_backend_name == "px") return 100;
  return 0;
}

void joystick_default_thresholds(int thresholds[4]) {
  int scale = joystick_axis_full_scale();
  if (scale > 0) {
    // Half way out from the centre, as the script commands read a push.
    thresholds[0] = -scale / 2;
    // A scale of 32768 gives -16384 and 16384, a scale of 100 gives -50 and 50, both around a
    // centre of 0.
    thresholds[1] = scale / 2;
    thresholds[2] = -scale / 2;
    thresholds[3] = scale / 2;
  } else {
    thresholds[0] = 150;
    thresholds[1] = 650;
    thresholds[2] = 150;
    thresholds[3] = 650;
  }
}

void default_controls() {
  static const int keys[13] = {72, 80, 75, 77, 57, 28, 29, 1, 56, 1, 15, 36, 51};
  for (int i = 0; i < 13; ++i) control_keys[i] = keys[i];
  // The thresholds follow the current backend's axis scale.
  int t[4];
  joystick_default_thresholds(t);
  // Relies on the four threshold fields being consecutive and in the order up, down, left, right.
  for (int i = 0; i < 4; ++i) joystick_config[UPTHRESH + i] = t[i];
}

// A held up push steps 3, 2, 1, 2, 1 ...; the other directions 3, 1, 2, 1, 2 ...
static int stick_step(int previous, bool up) {
  // The step depends only on the value kept from the last pass: 0 starts a push with 3, and after
  // that 2 and 1 alternate, so a held stick shows bit 2 every other pass.
  if (previous == 3) return up ? 2 : 1;
  if (previous == 2) return 1;
  if (previous == 1) return 2;
  return 3;
}

// The button field (2 or 3) a record entry names; -1 for anything else.
static int button_field(int index) {
  // The record entry holds the number of another field. Checking it first keeps a bad entry from
  // indexing elsewhere, and the -1 returned equals a released button.
  int field = joystick_config[index];
  return field == JOY_BUTTON1 || field == JOY_BUTTON2 ? joystick_config[field] : -1;
}

void readcontrols() {
  // Stops at 7 on purpose: entries 10 to 13 hold the last pass's directions and are still needed
  // below.
  for (int i = 0; i <= 7; ++i) control_state[i] = 0;
  for (int i = 0; i < 4; ++i) control_state[i] = key_state(control_keys[i]);
  control_state[CTL_USE] = key_state(control_keys[4]) | key_state(control_keys[5]) | key_state(control_keys[6]);
  control_state[CTL_CANCEL] = key_state(control_keys[7]) | key_state(control_keys[8]);
  control_state[CTL_MENU] = key_state(control_keys[9]) | key_state(control_keys[10]);
  // Ctrl with the calibration key works only while no joystick is calibrated. Both joysticks are
  // read again afterwards to refresh which ones answer.
  if (gen[GEN_JOY_CALIBRATED] == 0 && key_state(SC_CTRL) > 0 && key_state(control_keys[11]) > 1) {
    calibrate_joystick();
    for (int j = 0; j < 2; ++j) joystick_available[j] = joystick_read(joystick_config, j);
  }
  control_state[CTL_EXTRA] = key_state(control_keys[12]);

  // Joystick 0 is preferred. One that stops answering is marked unavailable by the next line and
  // is not asked again here until its entry is set anew.
  int j = joystick_available[0] ? 0 : joystick_available[1] ? 1 : -1;
  if (j >= 0) joystick_available[j] = joystick_read(joystick_config, j);
  if (j < 0 || gen[GEN_JOY_CALIBRATED] == 0) return;
  int x = joystick_config[JOY_X], y = joystick_config[JOY_Y];
  // A push replaces the key bits of that direction instead of being added to them.
  if (y < joystick_config[UPTHRESH]) control_state[CTL_UP] = stick_step(control_state[10 + CTL_UP], true);
  if (y > joystick_config[DOWNTHRESH]) control_state[CTL_DOWN] = stick_step(control_state[10 + CTL_DOWN], false);
  if (x < joystick_config[LEFTTHRESH]) control_state[CTL_LEFT] = stick_step(control_state[10 + CTL_LEFT], false);
  if (x > joystick_config[RIGHTTHRESH]) control_state[CTL_RIGHT] = stick_step(control_state[10 + CTL_RIGHT], false);

  // A press is noticed in one pass, reported as 2 in the next and as 1 in the third, then looked
  // for again. A held button therefore repeats every three passes.
  switch (use_button_state) {
    case 0:
      if (button_field(USEBUTTON) == 0) use_button_state = 2;
      break;
    case 2:
      control_state[CTL_USE] = 2;
      use_button_state = 3;
      break;
    default:
      control_state[CTL_USE] = 1;
      use_button_state = 0;
      break;
  }
  // While the button is down, and in the pass that sees it released, the menu control is 2. The
  // release then sends cancel, as 2 and then 1 in the two passes after, so one button serves both
  // controls.
  switch (menu_button_state) {
    case 0:
      if (button_field(MENUBUTTON) == 0) menu_button_state = 1;
      break;
    case 1:
      control_state[CTL_MENU] = 2;
      if (button_field(MENUBUTTON) != 0) menu_button_state = 2;
      break;
    case 2:
      control_state[CTL_CANCEL] = 2;
      menu_button_state = 3;
      break;
    default:
      control_state[CTL_CANCEL] = 1;
      menu_button_state = 0;
      break;
  }
  // Saved after the stick has been applied, as the next pass's stick_step starts from these
  // values.
  for (int i = 0; i < 4; ++i) control_state[10 + i] = control_state[i];
}
