// The inn: the party's hit points, what a night costs and the money, with
// "Pay" and "Cancel". Paying takes the money; what a stay does is the caller's.
#pragma once

// choice 0 Pay, 1 Cancel in and out (0 on return exactly when paid); the
// fade-in counter as the main loop keeps it (1 fades in at the end of the
// frame, more counts down); backdrop the page drawn under the dialog each
// frame. -1 when the party paid, 0 when it cancelled.
int inn_screen(int& choice, int price, int& fade_in_counter, int backdrop);

// The end of a shop frame: a fade-in counter of 1 fades the screen in (the keys
// read again after it), a larger one counts down.
void step_fade_in(int& fade_in_counter);
