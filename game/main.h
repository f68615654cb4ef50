// The program's spine: start-up, then the package, title and tick loops.
#pragma once

// The program's entry; never returns normally (the game ends through exit_program).
int game_main(int argc, char** argv);
