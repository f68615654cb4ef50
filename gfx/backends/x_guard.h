// Xlib ends the process by itself when the display connection is lost or a
// request fails (a window destroyed under us): the working files would stay
// behind. These handlers only note the failure; the main loop then ends the
// program in order.
#pragma once

#include <string>

// Before a backend starts: takes Xlib's connection-loss and request-error
// handlers for the whole process (a backend's own handlers then pass on to them).
void x_guard_install();
// For each display a backend opened (an Xlib Display*): a lost connection
// returns to the caller instead of ending the process, and the connection-loss
// handler is ours again if the backend's library replaced it.
void x_guard_display(void* display);
// True once a display was lost or refused a request; from then on the
// backends make no more requests.
bool x_display_failed();
// What failed, for the log: "" while nothing did.
std::string x_failure_text();
