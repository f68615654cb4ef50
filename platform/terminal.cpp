// The terminal as the plain text window of start-up messages.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

// Switches the terminal to unbuffered, silent input for one key and puts the saved mode back on
// leaving the loop, whether a key or a stop signal ended it.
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
    // The 100 ms limit bounds how long a stop signal goes unnoticed; a timeout or an interrupted
    // poll just checks the flag again.
    if (poll(&p, 1, 100) <= 0) continue;
    char c;
    ssize_t n = read(0, &c, 1);
    (void)n;
    // Leaves even when read gave no byte, so end of input cannot spin the loop.
    break;
  }
  tcsetattr(0, TCSANOW, &old_mode);
}

static ProgramEndHook program_end_hook = nullptr;

void set_program_end_hook(ProgramEndHook hook) { program_end_hook = hook; }

void end_program(int status) {
  if (program_end_hook) program_end_hook(status);
  std::exit(status);
}

static ShowTextExitHook show_text_exit_hook = nullptr;

void set_show_text_exit_hook(ShowTextExitHook hook) { show_text_exit_hook = hook; }

void show_text_and_exit(const std::string& text, int status) {
  if (show_text_exit_hook) {
    show_text_exit_hook(text, status);
    return;
  }
  std::FILE* out = status == 0 ? stdout : stderr;
  std::fputs(text.c_str(), out);
  if (text.empty() || text.back() != '\n') std::fputc('\n', out);
  // Flushed before the wait, so the text is visible while the key is awaited.
  std::fflush(out);
  plat_wait_terminal_key();
  end_program(status);
}
