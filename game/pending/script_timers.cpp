// Stand-in until the script timer module is built: no timer runs.
#include "game/script_timers.h"

void tick_script_timers(int) {}
void rearm_timers() {}
