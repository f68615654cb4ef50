// The calls that go up a layer: a lower layer calls a hook, and start-up
// connects each hook here to the routine above that answers it.
#pragma once

// At start-up (and in tests that need the connections): installs every hook.
void layer_hooks_install();
