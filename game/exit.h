// Ending the program cleanly.
#pragma once

// Deletes the working files and removes the working and temporary folders
// (a folder package keeps its own lumps). Also the fatal-error screen's clean-up.
void remove_working_files_and_folders();

// Gives back what a game holds (text-box portrait, slice tree, map tilesets and
// tile maps) and empties the sprite and palette caches.
void release_game_resources();

// Fades out (when asked), closes the open map files, stops audio, removes the
// working files and folders, stops graphics, ends the debug log, and ends the
// program with status 0.
[[noreturn]] void exit_program(bool fade);

// The last step of every way out, after its own clean-up: ends the process with
// the status through the ending hook, std::exit when none is set.
[[noreturn]] void end_program(int status);
// Tests: the ending end_program takes instead of std::exit. It must not return
// (one that does is followed by std::exit); nullptr restores std::exit.
using ProgramEndHook = void (*)(int status);
void set_program_end_hook(ProgramEndHook hook);
