// What the tests of the layers from commands up put back (as
// tests/support/data/data_test_reset.h tells).
#pragma once

// The commands layer's globals, then those of the layers below.
void commands_layers_reset();
// The hooks of the layers up to the command families, as start-up installs
// them: the command families perform each command node, a hero joining is
// named on the naming screen, slice errors and deleted slices reach the
// interpreter. The game's own (text boxes, doors, the quit prompt, the
// fatal-error screen) stay empty.
void commands_hooks_install();
