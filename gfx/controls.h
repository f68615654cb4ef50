// Controls: the mapped keys and a calibrated joystick become control_state
// once per loop pass; the joystick record, its calibration screen and the
// joystick configuration file "joyset.ini" beside the program.
#pragma once

#include <string>

// The scancodes mapped to controls: 0-3 up, down, left, right; 4-6 use; 7-8
// cancel; 9-10 menu; 11 (with Ctrl) joystick calibration; 12 the extra control.
extern int control_keys[13];
// Key bits per control: 0-3 directions, 4 use, 5 cancel, 6 menu, 7 always 0,
// 8 the extra control, 10-13 the directions of the previous pass.
extern int control_state[14];
enum ControlIndex { CTL_UP = 0, CTL_DOWN, CTL_LEFT, CTL_RIGHT, CTL_USE, CTL_CANCEL, CTL_MENU, CTL_EXTRA = 8 };

// The joystick record (15 ints): 0, 1 the last x and y; 2, 3 buttons 1 and 2
// (-1 released, 0 pressed); 9-12 the thresholds; 13, 14 the button fields (2 or
// 3) of the use and menu buttons.
enum JoystickField {
  JOY_X = 0, JOY_Y = 1, JOY_BUTTON1 = 2, JOY_BUTTON2 = 3,
  UPTHRESH = 9, DOWNTHRESH = 10, LEFTTHRESH = 11, RIGHTTHRESH = 12, USEBUTTON = 13, MENUBUTTON = 14,
};
extern int joystick_config[15];
// Whether joysticks 0 and 1 answered when last read.
extern int joystick_available[3];

// Once per loop pass, after poll_keys: fills control_state.
void readcontrols();
// Reads joystick n into the record; -1 when it answered, else 0 with the record unchanged.
int joystick_read(int* record, int n);
// Passes the call on to the backend; its result (0 when there is no backend).
int joystick_read_raw(int n, int* buttons, int* x, int* y);
// The calibration screen; on completion writes "joyset.ini" and marks the joystick calibrated.
void calibrate_joystick();
// Reads "joyset.ini" when present; only a file with every value valid sets
// the thresholds and buttons and marks the joystick calibrated.
void read_joyset();
// Writes "joyset.ini" from the joystick record; false (logged) when it cannot.
bool write_joyset();
// -1 when the line starts with the key and "=" (the line's start compared in
// upper case), with the value: up to 32 characters after "=", trimmed, upper case.
int joyset_match_key(const std::string& line, const std::string& key, std::string& value);

// The axis reading of a fully pushed stick on the current backend: 32768 for
// gfx_sdl, 100 for gfx_px, 0 when the backend's scale is not known.
int joystick_axis_full_scale();
// The thresholds that fit the current backend's axis scale (up, down, left, right).
void joystick_default_thresholds(int thresholds[4]);
// The default key map and the thresholds for the current backend: each time a
// package is about to be chosen, after build_key_chars.
void default_controls();
// Resets what readcontrols keeps between passes: the button states and
// control_state with its previous pass (tests, and a fresh start).
void controls_reset_button_states();
// Tests: the folder of "joyset.ini" ("" is the program folder).
void joyset_set_folder(const std::string& folder);
std::string joyset_path();
