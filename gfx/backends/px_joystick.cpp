// The px window's joysticks: the Linux joystick devices /dev/input/js0 to js3.
#include <fcntl.h>
#include <linux/joystick.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "gfx/backends/px_window.h"

namespace {

// Kept between calls because the device reports changes, not the whole state; fd is -1 while the
// device is not open.
struct PxJoystickState {
  int fd = -1;
  float axes[2] = {0, 0};
  int buttons = 0;
};

PxJoystickState joysticks[4];

}  // namespace

// Opens the device on first use, drains its queued events into the kept state and returns that
// state. A missing device is tried again at each call, so one plugged in later is found.
bool px_joystick(int n, float axes[2], int& buttons) {
  if (n < 0 || n > 3) return false;
  PxJoystickState& j = joysticks[n];
  if (j.fd < 0) {
    j.fd = open(("/dev/input/js" + std::to_string(n)).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (j.fd < 0) return false;
    j = PxJoystickState{j.fd};
  }
  js_event ev;
  for (;;) {
    ssize_t got = read(j.fd, &ev, sizeof ev);
    if (got == static_cast<ssize_t>(sizeof ev)) {
      // After opening, the driver reports the starting state as events with the INIT flag; without
      // the flag they count like real changes.
      int type = ev.type & ~JS_EVENT_INIT;
      if (type == JS_EVENT_AXIS && ev.number < 2) j.axes[ev.number] = ev.value / 32767.0f;
      if (type == JS_EVENT_BUTTON && ev.number < 16) {
        if (ev.value)
          j.buttons |= 1 << ev.number;
        else
          j.buttons &= ~(1 << ev.number);
      }
      continue;
    }
    // EAGAIN means the queue is empty. After EINTR, what is left is read at the next call.
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) break;
    // The device went away.
    close(j.fd);
    j = PxJoystickState{};
    return false;
  }
  // An axis value of -32768 divided by 32767 falls just below -1.
  axes[0] = j.axes[0] < -1.0f ? -1.0f : j.axes[0];
  axes[1] = j.axes[1] < -1.0f ? -1.0f : j.axes[1];
  buttons = j.buttons;
  return true;
}
