// Stand-in until the text box's effects are built: the use key leaves the box as it is.
#include "game/textbox_state.h"

void advance_textbox() {}
