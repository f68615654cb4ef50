// The numbered one-time repairs of the upgrade: each runs once per package,
// recorded in "fixbits.bin" before it runs.
#pragma once

// Every repair whose fix bit is clear, in the order of their numbers.
void run_fix_repairs();
