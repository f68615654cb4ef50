// Stand-in until hero definitions are read from the package: every hero is a
// new (zero) record.
#include "data/heroes.h"

void loadherodata(HeroDef& hero, int) { hero = HeroDef{}; }
