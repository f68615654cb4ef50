// Ending the program cleanly.
#pragma once

// Deletes the working files and removes the working and temporary folders
// (a folder package keeps its own lumps). Also the fatal-error screen's clean-up.
void remove_working_files_and_folders();

// Gives back what a game holds and puts the game state back to its start
// (game_state_reset_all).
void release_game_resources();

// Fades out (when asked), closes the open map files, stops audio, removes the
// working files and folders, stops graphics, ends the debug log, and ends the
// program with the status (0 a normal end, 1 an error).
[[noreturn]] void exit_program(bool fade, int status = 0);
