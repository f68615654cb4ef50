// Ending the program cleanly.
#pragma once

// Fades out (when asked), stops audio and graphics, removes the working files,
// ends the debug log and ends the program with status 0.
[[noreturn]] void exit_program(bool fade);
