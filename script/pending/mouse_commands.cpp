// Stand-in until the mouse commands are built: scripts never switch the mouse on.
#include "script/script_services.h"

int mouse_enabled = 0;
