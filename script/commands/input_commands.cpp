// The keyboard and joysticks as scripts read them, and the current map's size.
#include "script/commands/command_families.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/world/map_properties.h"
#include "gfx/controls.h"
#include "gfx/input.h"
#include "script/script_services.h"
#include "script/script_stepper.h"

namespace {

constexpr int LAST_SCRIPT_KEY = 126;  // keyval reads 0..126
constexpr int JOYSTICK_BUTTON_CODES = 128;  // keyispressed 128..143: buttons 0..15
constexpr int JOYSTICK_AXIS_CODES = 144;    // 144..147: left, right, up, down
constexpr int AXIS_THRESHOLD = 50;

int arg(int k) { return command_args[k]; }

struct JoystickReading {
  // While this is false the other fields mean nothing, and the callers answer 0.
  bool read = false;
  int buttons = 0, x = 0, y = 0;
};

JoystickReading read_joystick(int joystick) {
  JoystickReading r;
  // A joystick number outside 0..3 is moved to the nearest one, so 7 reads joystick 3.
  r.read = joystick_read_raw(std::clamp(joystick, 0, 3), &r.buttons, &r.x, &r.y) != 0;
  return r;
}

void keyval() {
  const int code = arg(0);
  if (code < 0 || code > LAST_SCRIPT_KEY) {
    Scripterr("invalid scancode keyval(" + std::to_string(code) + ")", 4);
    return;
  }
  // Only the two low bits reach the script, whereas keyispressed tests the whole state.
  script_result = key_state(code) & 3;
}

int joystick_code(int code, int joystick) {
  const JoystickReading j = read_joystick(joystick);
  if (!j.read) return 0;
  // The code's distance from 128 is the bit number: code 130 tests bit 2.
  if (code < JOYSTICK_AXIS_CODES) return (j.buttons >> (code - JOYSTICK_BUTTON_CODES)) & 1;
  switch (code - JOYSTICK_AXIS_CODES) {
    // The threshold itself counts: -50 is left, -49 is not.
    case 0: return j.x <= -AXIS_THRESHOLD ? 1 : 0;
    case 1: return j.x >= AXIS_THRESHOLD ? 1 : 0;
    case 2: return j.y <= -AXIS_THRESHOLD ? 1 : 0;
    default: return j.y >= AXIS_THRESHOLD ? 1 : 0;
  }
}

int keyispressed(int code, int joystick) {
  // Keys take codes 1..127 and the joystick 128..147; other codes give 0, without the error keyval
  // reports.
  if (code >= 1 && code <= 127) return key_state(code) != 0 ? 1 : 0;
  if (code >= JOYSTICK_BUTTON_CODES && code <= JOYSTICK_AXIS_CODES + 3) return joystick_code(code, joystick);
  return 0;
}

// reading / 100 * scale rounded toward minus infinity, in 64 bits and held to an int.
int scaled_axis(int reading, int scale) {
  const int64_t product = static_cast<int64_t>(reading) * scale;
  int64_t q = product / 100;
  // Division drops the fraction towards zero, so a negative inexact result is one too high: -33
  // with scale 10 gives -330, then -3, corrected to -4.
  if (product % 100 != 0 && product < 0) --q;
  return static_cast<int>(
      std::clamp<int64_t>(q, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int joystickaxis(int axis, int scale, int joystick) {
  const JoystickReading j = read_joystick(joystick);
  if (!j.read) return 0;
  return scaled_axis(std::clamp(axis, 0, 1) == 0 ? j.x : j.y, scale);
}

}  // namespace

bool input_commands(int id) {
  switch (id) {
    case 30: keyval(); return true;
    case 235: script_result = keyispressed(arg(0), arg(1)); return true;
    case 242: {  // joystickbutton
      const JoystickReading j = read_joystick(arg(1));
      // Buttons count from 1 here, so button 1 is bit 0, the same one keyispressed reads as code
      // 128. Numbers outside 1..16 move to the nearest end.
      script_result = j.read ? (j.buttons >> std::clamp(arg(0) - 1, 0, 15)) & 1 : 0;
      return true;
    }
    case 243: script_result = joystickaxis(arg(0), arg(1), arg(2)); return true;
    case 180: script_result = map_width; return true;   // mapwidth
    case 181: script_result = map_height; return true;  // mapheight
    default: return false;
  }
}
