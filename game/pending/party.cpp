// Stand-ins until adding heroes is built: the party stays as it is.
#include "game/party.h"

void add_hero(int, int, int) {}
