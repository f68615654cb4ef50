// The program's spine: start-up, then the package, title and tick loops.
#pragma once

#include <string>

// The program's entry; never returns normally (the game ends through exit_program).
int game_main(int argc, char** argv);
// The version banner written at the top of the log.
std::string game_version_banner();
// The local date and time as "mm-dd-yyyy hh:mm:ss".
std::string date_time_text();
