// Tick timing: every loop paces its passes with setwait at the start and
// dowait at the end; the deadline carries over from pass to pass.
#pragma once

// At the start of a pass: the pass should end ms milliseconds after the last
// deadline, kept between 17 ms and ms / 667 seconds from now. flag_ms is the
// period of the second, independent deadline (0 everywhere in the program).
void setwait(int ms, int flag_ms);
// At the end of a pass: sleeps until the deadline, keeping the backend's events
// flowing; -1 when the flag deadline has passed, else 0. Logs a call without setwait.
int dowait();
// Tests: both deadlines back to 0 and no setwait pending; the current deadline.
void timing_reset();
double timing_deadline();
