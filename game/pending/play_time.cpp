// Stand-in until the play time module is built: no time is counted.
#include "game/play_time.h"

void update_playtime() {}
