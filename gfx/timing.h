// Tick timing: every loop paces its passes with setwait at the start and
// dowait at the end; the deadline carries over from pass to pass.
#pragma once

// The length of one tick of play in milliseconds (55 until a package sets its own).
extern int tick_ms;

// At the start of a pass: the pass should end ms milliseconds after the last
// deadline, kept between 17 ms and ms / 667 seconds from now. flag_ms is the
// period of the second, independent deadline (0 everywhere in the program).
void setwait(int ms, int flag_ms);
// At the end of a pass: sleeps until the deadline, keeping the backend's events
// flowing; -1 when the flag deadline has passed, else 0. Logs a call without setwait.
int dowait();
// Start-up, leaving a package, tests: both deadlines back to 0, no setwait
// pending, and tick_ms back to 55.
void timing_reset();
// Tests: the current deadline.
double timing_deadline();
