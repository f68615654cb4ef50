// Stop signals become a flag the main loop reads: the clean-up they call for
// (files, audio, the window) cannot run inside a signal handler.
#include <csignal>

#include "platform/platform.h"

static volatile std::sig_atomic_t stop_signal = 0;

// Only async-signal-safe calls here. A second signal means the loop did not
// get there: the default action then ends the process.
extern "C" {
static void note_stop_signal(int sig) {
  if (stop_signal != 0) {
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  stop_signal = sig;
}
}

void plat_catch_stop_signals() {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;  // e.g. started under nohup
    struct sigaction act {};
    act.sa_handler = note_stop_signal;
    sigemptyset(&act.sa_mask);
    act.sa_flags = SA_RESTART;
    sigaction(sig, &act, nullptr);
  }
  // A write to a connection that went away (a lost X display) fails with an
  // error the caller reports, rather than ending the process before its clean-up.
  std::signal(SIGPIPE, SIG_IGN);
}

int plat_stop_signal() { return stop_signal; }
