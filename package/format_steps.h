// The numbered format steps of the upgrade: each takes a package from one
// format version (general-data word 95) to the next, from 0 up to 6.
#pragma once

// Runs every step whose starting version the package has, in order; font is
// the running game's 1024-word font, which the 1-to-2 step replaces.
void run_format_steps(int* font);
// The steps one by one (each only changes what its version lacks).
void format_step_0_to_1();
void format_step_1_to_2(int* font);
void format_step_2_to_3();
void format_step_3_to_4();
void format_step_4_to_5();
void format_step_5_to_6();
