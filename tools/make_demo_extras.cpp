#include "tools/make_demo.h"

// Later parts of the demo add their lumps here, each from its own file.
bool make_demo_extras(Demo&) { return true; }
