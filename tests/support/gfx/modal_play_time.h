// Modal screens count the play time themselves, once per pass as the tick
// does: the check shared by their tests.
#pragma once

// Opens a modal screen with the play time at 0 and Esc after four empty polls
// (the clock should give a second between any two readings), and expects one
// second counted per pass: every frame shown and the last pass.
void expect_play_time_per_pass(void (*open)());
