// The modal dialog of the script error reporter: the message, the call chain
// and the choices as a menu, until a choice or Esc.
#pragma once

#include "script/script_errors.h"

// The chosen item's index, -1 for Esc.
int script_error_dialog(const ScripterrDialog& dialog);
