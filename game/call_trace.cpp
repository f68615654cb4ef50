/*
 * Holds the one definition of the list pointer, null unless set.
 */
#include "game/call_trace.h"

std::vector<std::string>* call_trace = nullptr;
