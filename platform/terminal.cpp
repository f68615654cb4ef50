// The terminal as the plain text window of start-up messages.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/platform.h"

void plat_wait_terminal_key() {
  if (!plat_stdin_is_terminal()) return;
  termios old_mode{};
  if (tcgetattr(0, &old_mode) != 0) return;
  termios raw = old_mode;
  raw.c_lflag &= ~(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(0, TCSANOW, &raw);
  // A stop signal ends the wait as a key does; a plain read would be restarted.
  while (plat_stop_signal() == 0) {
    pollfd p{0, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char c;
    ssize_t n = read(0, &c, 1);
    (void)n;
    break;
  }
  tcsetattr(0, TCSANOW, &old_mode);
}
