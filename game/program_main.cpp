/*
 * Passes the command line to game_main, whose result becomes the exit status.
 */
#include "game/main.h"

int main(int argc, char** argv) { return game_main(argc, argv); }
