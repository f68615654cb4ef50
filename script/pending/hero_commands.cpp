// Stand-in until the hero and party commands are built: no rank names a hero.
#include "script/script_services.h"

int rank_to_hero(int) { return -1; }
