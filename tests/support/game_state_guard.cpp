#include "tests/support/test_support.h"

// Apart from TempDir, so that what uses only the folder needs no layer's reset.
GameStateGuard::GameStateGuard() { test_layers_reset(); }
GameStateGuard::~GameStateGuard() { test_layers_reset(); }
