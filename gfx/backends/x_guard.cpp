#include "gfx/backends/x_guard.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

namespace {

// 0 nothing failed, 1 the text is being written, 2 failed and the text is ready
// (only then do the others see the failure).
// The handlers run on whichever thread made the request.
std::atomic<int> failure_state{0};
char failure_text[256];

void note_failure(const char* what, const char* detail) {
  int expected = 0;
  if (!failure_state.compare_exchange_strong(expected, 1)) return;  // the first failure tells the story
  std::snprintf(failure_text, sizeof failure_text, "%s%s", what, detail);
  failure_state.store(2);
}

int on_connection_lost(Display* d) {
  note_failure("lost the connection to the X display ", DisplayString(d));
  return 0;
}

// Called after on_connection_lost; returning leaves the display dead, every
// later request on it returning at once.
void after_connection_lost(Display*, void*) {}

int on_request_error(Display* d, XErrorEvent* e) {
  char name[128] = "";
  XGetErrorText(d, e->error_code, name, sizeof name);
  char detail[200];
  std::snprintf(detail, sizeof detail, "%s (request %d, resource 0x%lx)", name, e->request_code, e->resourceid);
  note_failure("the X display refused a request: ", detail);
  return 0;
}

}  // namespace

void x_guard_install() {
  XSetIOErrorHandler(on_connection_lost);
  XSetErrorHandler(on_request_error);
}

void x_guard_display(void* display) {
  if (!display) return;
  XSetIOErrorExitHandler(static_cast<Display*>(display), after_connection_lost, nullptr);
  XSetIOErrorHandler(on_connection_lost);
}

bool x_display_failed() { return failure_state.load() == 2; }

std::string x_failure_text() { return failure_state.load() == 2 ? failure_text : ""; }
